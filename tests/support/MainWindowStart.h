#pragma once
// The modules that the main window needs, created as the start-up creates them,
// then the main window itself (without its splash), shown.

class TApplication;
class TFrmUscita;

TFrmUscita* StartMainWindow(TApplication& app);
