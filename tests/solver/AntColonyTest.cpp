#include "UZadacha.h"

#include <gtest/gtest.h>
