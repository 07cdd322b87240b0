#pragma once
// A chain table: what may follow a running attack at its clip's chain point (the ATTACK_AFTER
// event and the like). Rows are tried in order; the first whose attack runs and whose combo cap
// holds decides, so at most one link happens per event. A row may first roll its chance (a
// percentage); then the first of its bands that holds the hero's distance gives the table the
// next attack is drawn from; a link may roll a chance of its own as well (a chain that is certain
// at one reach and likely at another). A distance in none of them, a failed chance or an empty
// table chains nothing: the attack runs to its end.
//
// The combo number counts the attacks of the current chain: 1 for the one the loop (or a
// re-engage) opened, one more for each link. A row applies while the number is at most its cap.
// A fight whose chains change with its stage holds one table per stage.
#include <initializer_list>
#include <vector>

#include "combat/boss/boss_parts.h"

namespace game {

class ChainTable {
public:
    struct Link {
        Band band;
        ChoiceTable next;
        int chance = 100;  // out of 100, rolled once this link's band holds the distance
    };
    struct Row {
        int from;      // the running attack
        int maxCombo;  // applies while the combo number is at most this
        std::vector<Link> links;
        int chance = 100;  // out of 100; below 100 a draw 1..100 must come at most this
    };

    ChainTable() = default;
    ChainTable(std::initializer_list<Row> rows) : rows_(rows) {}

    // The row that decides for the running attacks (`running(n)` tells whether attack n runs)
    // at this combo number, or null.
    template <class Running>
    const Row* rowFor(Running running, int combo) const {
        for (const Row& r : rows_)
            if (running(r.from) && combo <= r.maxCombo) return &r;
        return nullptr;
    }

    // The next attack a row gives for a hero `range` away (its sign does not matter), or 0.
    static int next(const Row& row, float range, eng::Random& rnd) {
        if (row.chance < 100 && rnd.range(1, 101) > row.chance) return 0;
        for (const Link& l : row.links) {
            if (!l.band.contains(range)) continue;
            if (l.chance < 100 && rnd.range(1, 101) > l.chance) return 0;
            return l.next.pick(rnd);
        }
        return 0;
    }

    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

}  // namespace game
