// The panel that a network's fitness is measured against: reference opponents of the
// strength tool, the archive (the run's own earlier best networks), and sampled tables:
// a member of the strength tool's family of tables drawn anew for each pair of games,
// so that a network meets many ways of valuing the squares and cannot learn one by rote.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "opponents.h"

struct PanelMember {
    bool archive;              // the run's archive, otherwise `opponent` or sampled tables
    Opponent opponent;
    int32_t sampled_plies = 0; // 1 or 2: "tables" or "tables-ab2", tables drawn over that many plies
    bool operator==(const PanelMember&) const = default;
};

// Sampled tables are drawn from the family's tables first_sampled_table and above; the
// tables below it are never bred against, so that they can measure what breeding gave.
constexpr int32_t first_sampled_table = 1000;

// "wpc", "wpc-ab2", ..., "tables", "tables-ab2" or "archive".
std::string panel_member_name(const PanelMember& member);
// "wpc,wpc-ab2,archive": known names, each at most once, at least one; false otherwise.
bool panel_from_names(const std::string& names, std::vector<PanelMember>& panel);
std::string panel_names(const std::vector<PanelMember>& panel);
// A number for each member that the checkpoint keeps: the opponent's, 0 for the archive,
// -1 and -2 for sampled tables over 1 and 2 plies.
int32_t panel_member_code(const PanelMember& member);
bool panel_member_from_code(int32_t code, PanelMember& member);
// The opponent that a member other than the archive plays in the pair of games seeded
// by `pair_seed`: its own, or the table drawn by that seed.
Opponent member_opponent(const PanelMember& member, uint64_t pair_seed);
