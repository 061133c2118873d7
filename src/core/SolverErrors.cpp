#include "SolverErrors.h"

namespace UZadacha {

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

InvalidMetaheuristicOptionError::InvalidMetaheuristicOptionError(Option option)
    : SolverError("metaheuristic option out of range")
    , m_option(option)
{
}

} // namespace UZadacha
