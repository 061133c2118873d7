/*
 * Finds a choice's names by a linear search of its table; a value that matches no entry gets the
 * table's first entry.
 */
#include "AntRules.h"

namespace AntRules {

const RuleNames& namesOf(UZadacha::AntDepositRule rule)
{
    for (const RuleNames& entry : rules)
        if (entry.choice == rule)
            return entry;
    return rules[0];
}

const LocalSearchNames& namesOf(UZadacha::AntLocalSearch localSearch)
{
    for (const LocalSearchNames& entry : localSearches)
        if (entry.choice == localSearch)
            return entry;
    return localSearches[0];
}

} // namespace AntRules
