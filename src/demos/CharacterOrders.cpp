// Click, key and turn orders of the demo characters.
#include "demos/CharacterOrders.h"

#include <string>

#include "demos/DemoSupport.h"
#include "platform/animation/Animator.h"
#include "platform/input.h"
#include "platform/interpolation.h"
#include "platform/transform.h"

namespace demos {

void applyKeyOrder(eng::Animator* animator, int* weaponState) {
  const std::string typed = eng::Input::inputString();
  if (typed.size() != 1) return;
  const char key = typed[0];
  if (weaponState && key >= '0' && key <= '8') {
    *weaponState = key - '0';
    return;
  }
  if (!animator) return;
  switch (key) {
    case 'p': animator->SetTrigger("Pain"); break;
    case 'a': animator->SetInteger("Death", 1); break;
    case 'b': animator->SetInteger("Death", 2); break;
    case 'c': animator->SetInteger("Death", 3); break;
    case 'n': animator->SetBool("NonCombat", true); break;
    default: break;
  }
}

eng::Vec3 atHeight(const eng::Vec3& p, float y) { return eng::Vec3(p.x, y, p.z); }

void turnToward(eng::Transform& body, const eng::Vec3& point, float factor) {
  const eng::Vec3 toPoint = point - body.position();
  if (glm::length(toPoint) < 1e-5f) return;
  body.setRotation(eng::slerp(body.rotation(), eng::lookRotation(toPoint), factor));
}

}  // namespace demos
