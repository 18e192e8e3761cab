#pragma once
// The modules that the main window needs, created as the start-up creates them,
// then the main window itself (without its splash), shown. With `reportageWindow`
// the hidden reportage window too, which the main window's refresh loads.

class TApplication;
class TFrmUscita;

TFrmUscita* StartMainWindow(TApplication& app, bool reportageWindow = false);
