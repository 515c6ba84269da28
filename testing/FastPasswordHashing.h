#pragma once
// Included once by a test program that makes users or logs in: password hashes are made at the least cost, so
// that such tests take milliseconds instead of seconds. What a hash verifies is unchanged.

#include "Globale/Cripta.h"

#include <gtest/gtest.h>

namespace testing_support {

class FastPasswordHashing final : public ::testing::Environment {
public:
    void SetUp() override { quendal::ImpostaCostoHash(quendal::CostoHash::Minimo); }
    void TearDown() override { quendal::ImpostaCostoHash(quendal::CostoHash::Interattivo); }
};

inline ::testing::Environment* const fastPasswordHashing = ::testing::AddGlobalTestEnvironment(new FastPasswordHashing);

} // namespace testing_support
