/*
 * Registers the blood splash and its pool, each with its base class.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"

REGISTER(mono_5_05B_BloodParticle, PooledSplash);
REGISTER(mono_5_05B_BloodParticleManager, SplashPool);
