// What every strike of the ability demo leaves behind: the floating damage number above the enemy
// and the impact effect turned toward the camera.
#pragma once

#include <string_view>

#include "demos/DemoSupport.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}

namespace demos {

// A shown copy of the template at the point, unrotated; none (reported once) when it builds nothing.
eng::GameObject* placeCopy(const eng::Prefab& prefab, const eng::Vec3& at, const eng::Quat& rotation,
                           std::string_view component, std::string_view what, ErrorOnce& errors);

// A damage number showing the damage, at the point.
void showDamageNumber(const eng::Prefab& hitReport, const eng::Vec3& at, float damage, std::string_view component,
                      ErrorOnce& errors);

// The impact effect at the point, facing the main camera and pushed 2 metres toward it.
void showImpact(const eng::Prefab& particleHit, const eng::Vec3& at, std::string_view component, ErrorOnce& errors);

// A damage number 1.6 metres and an impact effect 1.5 metres above an enemy that was struck.
void strike(const eng::GameObject& enemy, float damage, const eng::Prefab& hitReport, const eng::Prefab& particleHit,
            std::string_view component, ErrorOnce& errors);

}  // namespace demos
