/*
 * Builds each error's message for what() from its data and keeps the data, so callers can word
 * their own text from the accessors.
 */
#include "SolverErrors.h"

#include <utility>

namespace UZadacha {

// The message quotes the text as given. `from` and `to` are kept for the caller but do not appear
// in the message.
InvalidCellError::InvalidCellError(std::string cellText, int from, int to)
    : SolverError("'" + cellText + "' is not a valid integer value")
    , m_cellText(std::move(cellText))
    , m_from(from)
    , m_to(to)
{
}

TooFewTownsError::TooFewTownsError(int townCount)
    : SolverError("the search needs at least two towns, the table has " + std::to_string(townCount))
    , m_townCount(townCount)
{
}

// The message gives both the limit and the table's size, and both stay available through the
// accessors.
TooManyTownsError::TooManyTownsError(int townCount, int largestTownCount)
    : SolverError("the method takes at most " + std::to_string(largestTownCount)
        + " towns, the table has " + std::to_string(townCount))
    , m_townCount(townCount)
    , m_largestTownCount(largestTownCount)
{
}

InvalidMetaheuristicOptionError::InvalidMetaheuristicOptionError(std::string option)
    : SolverError("option out of range: " + option)
    , m_option(std::move(option))
{
}

} // namespace UZadacha
