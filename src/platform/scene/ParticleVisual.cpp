#include "platform/scene/ParticleVisual.h"
