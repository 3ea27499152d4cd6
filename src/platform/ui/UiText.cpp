#include "platform/ui/UiText.h"

// UiText is plain data for the renderer; the file keeps the one-class-one-pair layout.
