/*
 * Converts panel members between their names, the integer codes a checkpoint keeps, and the
 * opponent a member plays. Names are parsed once into members, duplicates being rejected by
 * comparing codes, and member_opponent turns a sampled member into one concrete table per pair of
 * games.
 */
#include "panel.h"

#include "number_arguments.h"

namespace {

constexpr const char* archive_name = "archive";
constexpr const char* sampled_names[] = {"tables", "tables-ab2"}; // by plies
// The tables first_sampled_table through largest_table inclusive, the range member_opponent draws
// from.
constexpr int32_t sampled_count = largest_table - first_sampled_table + 1;

// "tables" gives 1 and "tables-ab2" gives 2; any other name gives 0, meaning not sampled.
int32_t sampled_plies_of(const std::string& name)
{
    for (int32_t plies = 1; plies <= 2; ++plies)
        if (name == sampled_names[plies - 1])
            return plies;
    return 0;
}

} // namespace

std::string panel_member_name(const PanelMember& member)
{
    if (member.archive)
        return archive_name;
    return member.sampled_plies > 0 ? sampled_names[member.sampled_plies - 1] : opponent_name(member.opponent);
}

bool panel_from_names(const std::string& names, std::vector<PanelMember>& panel)
{
    panel.clear();
    for (const std::string& name : comma_items(names)) {
        // The opponent starts as a placeholder and is replaced only when the name is neither the
        // archive nor a sampled member.
        PanelMember member{name == archive_name, Opponent::random, sampled_plies_of(name)};
        if (!member.archive && member.sampled_plies == 0 && !opponent_from_name(name, member.opponent))
            return false;
        // Comparing codes rejects a repeated name, such as "tables,tables", and the whole parse
        // fails.
        for (const PanelMember& other : panel)
            if (panel_member_code(other) == panel_member_code(member))
                return false;
        panel.push_back(member);
    }
    return true;
}

std::string panel_names(const std::vector<PanelMember>& panel)
{
    std::string names;
    for (const PanelMember& member : panel) {
        if (!names.empty())
            names += ',';
        names += panel_member_name(member);
    }
    return names;
}

int32_t panel_member_code(const PanelMember& member)
{
    if (member.archive)
        return 0;
    return member.sampled_plies > 0 ? -member.sampled_plies : static_cast<int32_t>(member.opponent);
}

bool panel_member_from_code(int32_t code, PanelMember& member)
{
    if (code == 0) {
        member = {true, Opponent::random};
        return true;
    }
    if (code < 0) {
        member = {false, Opponent::random, -code};
        // The member is filled in even for codes below -2, so a false return must not be ignored.
        return code >= -2;
    }
    member = {false, Opponent::random, 0};
    return opponent_from_code(code, member.opponent);
}

Opponent member_opponent(const PanelMember& member, uint64_t pair_seed)
{
    if (member.sampled_plies == 0)
        return member.opponent;
    // The seed modulo the table count picks the table, so a seed of first_sampled_table's offset k
    // lands on table first_sampled_table + k, and equal seeds give the same table.
    const auto n = first_sampled_table + static_cast<int32_t>(pair_seed % sampled_count);
    return table_opponent(n, member.sampled_plies);
}
