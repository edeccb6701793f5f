// Bots: scripted players for headless runs and screenshots. A bot moves the pointer through the
// same calls a window's mouse or finger makes, so it plays the game as a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Bot {
 public:
  virtual ~Bot() = default;
  // Called before every frame.
  virtual void BeforeFrame() = 0;
};

// The bot with that name; null, with a message naming the known bots, for an unknown name.
// Known: "steer" (starts the run with a drag, steers left and right for a few seconds and
// prints the runner's position every second, its contacts, meter and status), "hazards" (steers
// into the hazards ahead to lose the level), "settings" (taps the settings button once), "shop"
// (opens the shop, then taps its UNLOCK button), "ad-watch", "ad-close", "ad-decline" (take one
// rewarded video offer and watch it, close it early, or decline it; app/ad_bot.h), "play"
// (the course pilot takes money and good gates and avoids hazards, the panel player works the
// win, lose and skin progress panels, the shop and the ads, its choices drawn from `seed`),
// "reckless" (the same with a pilot that steers into the hazards), "human" (the same with the
// human pilot, as a player of the shipped population; null with the reason when its file cannot
// be read), "qa" (types a level into the
// QA console and loads it; app/qa_bot.h).
std::unique_ptr<Bot> MakeBot(const std::string& name, std::string& error, uint64_t seed = 1);
