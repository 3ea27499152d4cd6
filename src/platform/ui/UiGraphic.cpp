#include "platform/ui/UiGraphic.h"

// UiGraphic has no behaviour of its own yet; the file keeps the one-class-one-pair layout.
