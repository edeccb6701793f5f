// Extensions: small operations on objects, colours, routines and lists used all over the game.
#pragma once

#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/math/color.h"

class Extensions {
 public:
  static void SetActive(SceneObject& object) { object.SetActive(true); }
  static void SetInactive(SceneObject& object) { object.SetActive(false); }
  static void SetActive(Component& component) { component.object().SetActive(true); }
  static void SetInactive(Component& component) { component.object().SetActive(false); }

  // The colour with its alpha replaced.
  static Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

  // Destroys (at the end of the frame) the object of every direct child.
  static void DestroyAllChild(Transform& transform);

  // Starts every routine on `host` now, in order, and returns a routine that ends once all of
  // them have ended. A host that cannot run routines starts none (the engine logs it).
  static Routine WaitAll(Component& host, std::vector<Routine> routines);

  // An element at a uniformly drawn index; the element type's empty value for an empty list.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(RandomEngine())];
  }

  // "[ a, b, c ]"; "[  ]" for an empty list.
  template <class T>
  static std::string Print(const std::vector<T>& list) {
    std::ostringstream out;
    out << "[ ";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out << ", ";
      out << list[i];
    }
    out << " ]";
    return out.str();
  }

  // The generator behind GetRandom; seed it for a repeatable run.
  static std::mt19937& RandomEngine();
};
