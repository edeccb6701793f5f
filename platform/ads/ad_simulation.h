// AdSimulation: how the simulated ad network behaves: how long it takes to initialise and to
// load, how often a load finds an ad, how often loads and shows fail, how long its videos run
// and when their close control shows. Set from the settings file's "adNetwork" block and from
// the command line (--ads fill=0.7,latency=0.5,seed=3), with the same names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct AdSimulation {
  double initDelay = 1.0;            // seconds from Initialize to its event
  double latency = 0.5;              // seconds from a load request to its result
  double fill = 1.0;                 // chance (0..1) that a load finds an ad
  double loadFailure = 0.0;          // chance (0..1) that a load fails with a network error
  double displayFailure = 0.0;       // chance (0..1) that showing a loaded ad fails
  uint64_t seed = 1;                 // the network's own random sequence
  double rewardedSeconds = 15.0;     // length of a rewarded video
  double interstitialSeconds = 5.0;  // length of an interstitial
  double closeAfter = 3.0;           // seconds until the close control shows (at the latest at the end)
};

// The names that can be set, comma separated, for messages.
const char* AdSimulationNames();

// Sets one value by name. False, with `error` naming the value and what it expects, for an
// unknown name or a value out of range (chances 0..1, seconds 0..3600, seed a whole number).
bool SetAdSimulationValue(std::string_view name, double value, AdSimulation& into, std::string& error);

// Reads "name=value,name=value..." over `into`. False, with `error` set, on the first bad entry;
// `into` may then hold the entries before it.
bool ParseAdSimulation(std::string_view text, AdSimulation& into, std::string& error);
