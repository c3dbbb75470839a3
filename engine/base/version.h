#pragma once
/// \file
/// The engine's version, for the preprocessor. The build reads it from here
/// too, so this is the one place it is written.

/// The major version: a game written for one major version may need changes
/// for the next.
#define VANTOR_VERSION_MAJOR 4
/// The minor version: a minor release adds, and keeps what games of the same
/// major version use.
#define VANTOR_VERSION_MINOR 15
/// The patch version: a patch release only mends faults.
#define VANTOR_VERSION_PATCH 0
/// The version as one number, major × 10000 + minor × 100 + patch (41500 for
/// 4.15.0), to compare: `#if VANTOR_VERSION_NUMBER >= 41500`.
#define VANTOR_VERSION_NUMBER (VANTOR_VERSION_MAJOR * 10000 + VANTOR_VERSION_MINOR * 100 + VANTOR_VERSION_PATCH)
