// The options screen's look sensitivity slider and invert-look toggle.
#include "shell/LookOptions.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationManagers.h"
#include "shell/LookSettings.h"

// Connects the two widgets to the static look settings and keeps no copy of either value, so the
// store is the only state. The slider reads it in Start and OnEnable and writes back through its
// listener. The toggle just flips the stored switch, and Update picks the change up for the
// caption.
const eng::OperationTable* LookOptions::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LookOptions>({
      {"ToggleInvertLook", &LookOptions::ToggleInvertLook},
  });
  return &table;
}

void LookOptions::Start() {
  if (!sensitivitySlider) return;
  sensitivitySlider->minValue = LookSettings::kMinSensitivity;
  sensitivitySlider->maxValue = LookSettings::kMaxSensitivity;
  // Set without notifying, so showing the stored value does not write it back.
  sensitivitySlider->SetValueWithoutNotify(LookSettings::sensitivity());
  sensitivitySlider->addListener([](float value) { LookSettings::setSensitivity(value); });
}

void LookOptions::OnEnable() {
  if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(LookSettings::sensitivity());
}

void LookOptions::Update() {
  if (!invertState) return;
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  // Without a table or an entry the key itself is shown, such as "menu_on".
  auto value = [&](const std::string& key) { return (tables ? tables->GetValue(key) : std::nullopt).value_or(key); };
  const std::string shown = value(captionKey) + "  " + value(LookSettings::inverted() ? onKey : offKey);
  if (invertState->text != shown) invertState->text = shown;
}

void LookOptions::ToggleInvertLook() { LookSettings::setInverted(!LookSettings::inverted()); }
