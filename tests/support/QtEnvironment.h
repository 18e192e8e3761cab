#pragma once
// Pieces of a test that run in a process of their own. A test program that shows widgets
// (support/QtEnvironment.cpp is its main) started as
//     <test program> --child <name> [arguments...]
// runs the piece registered under that name, in the program's QApplication, instead of the
// tests, and ends with the number the piece returns.

#include <QStringList>
#include <functional>

using ChildBody = std::function<int(const QStringList& arguments)>;

// Registers a piece under its name; called from the initializer of a namespace-scope
// constant of a test file. Returns true.
bool RegisterChild(const char* name, ChildBody body);

// The arguments that start this test program as the piece `name`, given arguments.
QStringList ChildArguments(const char* name, const QStringList& arguments = {});
