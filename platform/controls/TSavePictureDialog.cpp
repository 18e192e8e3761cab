#include "TSavePictureDialog.h"
