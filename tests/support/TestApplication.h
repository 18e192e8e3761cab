#pragma once
// The application object of one test, titled as the main routine titles it:
// Application points to it until it is destroyed, with the modules it owns.

#include "platform/app/TApplication.h"

class TestApplication : public TApplication {
public:
    TestApplication()
    {
        Title = QStringLiteral("VORLENTA");
        Application = this;
    }
};
