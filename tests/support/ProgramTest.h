#pragma once
// The fixture of a test of the program's modules and windows: the dialog service
// that answers and records what they show, a database of the test's own, the
// application object that frees the modules and windows (last created first),
// and the rows and photographs of TestData written into that database.

#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

class ProgramTest : public ::testing::Test, protected TestData {
protected:
    ProgramTest() : TestData(db) {}

    RecordingDialogs dialogs;
    TestDatabase db;
    TestApplication app;
};
