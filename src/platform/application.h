// Platform services: the running platform, quit, safe link opening, quality presets, full screen,
// the localization kit's current language and the host activity (the publisher's native layer).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Engine;

// Answer of a host method: nothing, an int, a bool or a text.
using HostValue = std::variant<std::monostate, int, bool, std::string>;
using HostArgument = std::variant<std::monostate, int, std::string>;

// The publisher's native layer, called by method name. A method the host does not know throws
// HostError, as does any failure on the host's side.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual HostValue call(const std::string& method, const HostArgument& argument) = 0;
};

struct HostError {
  std::string message;
};

class ApplicationState {
 public:
  explicit ApplicationState(Engine& engine) : engine_(engine) {}

  bool isAndroid() const { return android_; }
  void setAndroid(bool android) { android_ = android; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens a link in the system browser or store. Only http, https and app-store links are
  // accepted; the browser is started without a shell. A refused link logs an error.
  bool OpenURL(std::string_view url);
  static bool isSafeLink(std::string_view url);
  const std::vector<std::string>& openedLinks() const { return opened_; }
  // The desktop player launches a real browser; tests only record.
  void setLinkLauncher(std::function<void(const std::string&)> launcher) { launcher_ = std::move(launcher); }

  // Quality presets.
  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  int qualityLevel() const { return qualityLevel_; }
  void setQualityLevel(int level);
  bool fullScreen = false;

  // The localization kit's current language, by name ("Chinese", "English", ...).
  const std::string& currentLanguage() const { return language_; }
  void setCurrentLanguage(std::string name) { language_ = std::move(name); }

  // The host activity reached through the bridge: none on the desktop.
  HostActivity* host() const { return host_.get(); }
  void setHost(std::shared_ptr<HostActivity> host) { host_ = std::move(host); }
  // The host calls a receiver object's operation by name (the object is found by name).
  bool sendToReceiver(std::string_view objectName, std::string_view operation, std::string_view argument);
  // Who hears the host's reports: the class of the component that receives them (its object may
  // be named anything) and the operation a watched advert calls. The program's receiver registers
  // itself as it wakes; none is registered at first.
  struct HostReceiver {
    std::string componentClass;
    std::string watchedOperation;
  };
  void setHostReceiver(HostReceiver receiver) { receiver_ = std::move(receiver); }
  const HostReceiver& hostReceiver() const { return receiver_; }

 private:
  Engine& engine_;
  bool android_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> launcher_;
  std::vector<std::string> qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel_ = 3;
  std::string language_ = "Chinese";
  std::shared_ptr<HostActivity> host_;
  HostReceiver receiver_;
};

// A host for tests: each method answers from a table or a handler and every call is recorded.
class ScriptedHost : public HostActivity {
 public:
  struct Call {
    std::string method;
    HostArgument argument;
  };
  HostValue call(const std::string& method, const HostArgument& argument) override;
  void answer(const std::string& method, HostValue value);
  void handle(const std::string& method, std::function<HostValue(const HostArgument&)> handler);
  void failOn(const std::string& method);  // throws HostError
  const std::vector<Call>& calls() const { return calls_; }
  int count(std::string_view method) const;

 private:
  std::vector<Call> calls_;
  std::vector<std::pair<std::string, std::function<HostValue(const HostArgument&)>>> handlers_;
};

class Application {
 public:
  static bool isAndroid();
  static void Quit();
  static bool OpenURL(std::string_view url);
  // Frames per second the player aims for; -1 is the platform's default.
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
  static int qualityLevel();
  static void setQualityLevel(int level);
};

}  // namespace eng
