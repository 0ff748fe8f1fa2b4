#pragma once

#include "HospitalFixture.h"

namespace drav::test {

// The hospital database with a small service master: departments (one with a sub-department, a lab, a
// medicine department, a discarded one and one for indoor patients only), services of each kind, a
// package, a panel and an admitted patient's billed services.
class HospselTest : public HospitalTest {
protected:
    void SetUp() override;
    // A failed statement leaves its error-report connection open on the hospital's database; it is closed
    // before that database is dropped.
    void TearDown() override;
};

} // namespace drav::test
