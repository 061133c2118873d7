#include "UZadacha.h"

#include <benchmark/benchmark.h>
