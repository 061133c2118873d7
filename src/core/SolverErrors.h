#pragma once

// What went wrong, in the solver's words; the windows choose what the user reads.

#include <stdexcept>
#include <string>

namespace UZadacha {

class SolverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A distance cell whose text is not a 32-bit decimal integer.
class InvalidCellError : public SolverError {
public:
    // `from` and `to` number the cell's towns from 1; 0 while the cell's place is not known, as
    // when one text is parsed alone.
    explicit InvalidCellError(std::string cellText, int from = 0, int to = 0);
    const std::string& cellText() const { return m_cellText; }
    int from() const { return m_from; }
    int to() const { return m_to; }

private:
    std::string m_cellText;
    int m_from;
    int m_to;
};

// The searches need at least two towns.
class TooFewTownsError : public SolverError {
public:
    explicit TooFewTownsError(int townCount);
    int townCount() const { return m_townCount; }

private:
    int m_townCount;
};

// A method that keeps every distance, or tables of its own as large, asked to take a table from
// coordinates of more towns than it can hold: it names the most it takes.
class TooManyTownsError : public SolverError {
public:
    TooManyTownsError(int townCount, int largestTownCount);
    int townCount() const { return m_townCount; }
    int largestTownCount() const { return m_largestTownCount; }

private:
    int m_townCount;
    int m_largestTownCount;
};

// A search's option out of its range, named as the search's options name it ("cooling"): the
// ranges are the search's own, checked for callers outside the program too.
class InvalidMetaheuristicOptionError : public SolverError {
public:
    explicit InvalidMetaheuristicOptionError(std::string option);
    const std::string& option() const { return m_option; }

private:
    std::string m_option;
};

} // namespace UZadacha
