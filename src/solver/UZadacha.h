#pragma once

// The route solvers of the travelling-salesman program with the core they stand on: reading the
// distance table, measuring tours, and the searches. Plain C++: the windows reach the solvers only
// through DistanceGrid and SearchProgress. Each component has its own header; this one gathers
// them. Table files are not among them: they live in the formats library (TableFile.h).

#include "AntColony.h"
#include "BranchBound.h"
#include "BranchCut.h"
#include "CellText.h"
#include "DistanceMatrix.h"
#include "ExhaustiveSearch.h"
#include "GeneticAlgorithm.h"
#include "HeldKarp.h"
#include "IteratedLinKernighan.h"
#include "LinKernighan.h"
#include "LittleMethod.h"
#include "LocalSearch.h"
#include "NeighbourLists.h"
#include "RandomDistances.h"
#include "SearchInterfaces.h"
#include "SearchThreads.h"
#include "SimulatedAnnealing.h"
#include "SolverErrors.h"
#include "TabuSearch.h"
#include "ThreeOpt.h"
#include "TourConstruction.h"
#include "TreeTours.h"
