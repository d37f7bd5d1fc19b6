// The options screen's look sensitivity slider and invert-look toggle.
#include "shell/LookOptions.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationManagers.h"
#include "shell/LookSettings.h"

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
  sensitivitySlider->SetValueWithoutNotify(LookSettings::sensitivity());
  sensitivitySlider->addListener([](float value) { LookSettings::setSensitivity(value); });
}

void LookOptions::OnEnable() {
  if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(LookSettings::sensitivity());
}

void LookOptions::Update() {
  if (!invertState) return;
  const std::string& key = LookSettings::inverted() ? onKey : offKey;
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  const std::string shown = (tables ? tables->GetValue(key) : std::nullopt).value_or(key);
  if (invertState->text != shown) invertState->text = shown;
}

void LookOptions::ToggleInvertLook() { LookSettings::setInverted(!LookSettings::inverted()); }
