#include "ParticleVisual.h"
