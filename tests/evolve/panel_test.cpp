// Sampled tables: drawn from the tables that breeding may see, both plies, a new table
// for each pair of games, and kept by the checkpoint's code.
#include <gtest/gtest.h>

#include <set>

#include "panel.h"

TEST(SampledTables, DrawOnlyUnreservedTablesAndSurviveTheirCode)
{
    std::vector<PanelMember> panel;
    ASSERT_TRUE(panel_from_names("tables,tables-ab2,wpc,archive", panel));
    EXPECT_EQ(panel_names(panel), "tables,tables-ab2,wpc,archive");
    EXPECT_FALSE(panel_from_names("tables,tables", panel));
    ASSERT_TRUE(panel_from_names("tables,tables-ab2,wpc,archive", panel));
    for (int32_t plies = 1; plies <= 2; ++plies) {
        const PanelMember& member = panel[static_cast<size_t>(plies - 1)];
        PanelMember again{};
        ASSERT_TRUE(panel_member_from_code(panel_member_code(member), again));
        EXPECT_EQ(again, member);
        std::set<Opponent> drawn;
        for (uint64_t pair = 0; pair < 1000; ++pair) {
            const Opponent opponent = member_opponent(member, pair * 0x9e3779b97f4a7c15);
            EXPECT_GE(table_number(opponent), first_sampled_table);
            EXPECT_EQ(opponent_plies(opponent), plies);
            drawn.insert(opponent);
        }
        EXPECT_GT(drawn.size(), 990u); // nearly every pair meets another table
    }
    EXPECT_EQ(member_opponent(panel[2], 12345), Opponent::wpc);
    PanelMember unknown{};
    EXPECT_FALSE(panel_member_from_code(-3, unknown));
}
