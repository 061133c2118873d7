#pragma once

// The route solvers of the travelling-salesman program with the core they stand on: reading the
// distance table, measuring tours, and the searches. Plain C++: the windows reach the solvers only
// through DistanceGrid and SearchProgress. Each component has its own header; this one gathers
// them. Table files are not among them: they live in the formats library (TableFile.h).

#include "core/CellText.h"
#include "core/DistanceMatrix.h"
#include "core/RandomDistances.h"
#include "core/SearchInterfaces.h"
#include "core/SolverErrors.h"
#include "solver/common/NeighbourLists.h"
#include "solver/common/SearchThreads.h"
#include "solver/construction/TourConstruction.h"
#include "solver/construction/TreeTours.h"
#include "solver/exact/BranchBound.h"
#include "solver/exact/BranchCut.h"
#include "solver/exact/ExhaustiveSearch.h"
#include "solver/exact/HeldKarp.h"
#include "solver/exact/LittleMethod.h"
#include "solver/improvement/IteratedLinKernighan.h"
#include "solver/improvement/LinKernighan.h"
#include "solver/improvement/LocalSearch.h"
#include "solver/improvement/ThreeOpt.h"
#include "solver/meta/AntColony.h"
#include "solver/meta/GeneticAlgorithm.h"
#include "solver/meta/SimulatedAnnealing.h"
#include "solver/meta/TabuSearch.h"
