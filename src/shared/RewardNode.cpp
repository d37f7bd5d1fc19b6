// The host's success report pays the pending video reward; the Delete key wipes the store, after a
// backup copy so a stray press does not lose a player's progress for good.
#include "shared/RewardNode.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "shared/Constant.h"

namespace {
constexpr const char* kBackupSuffix = ".bak";
}

const eng::OperationTable* RewardNode::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<RewardNode>({
      {"RewardSuccess", &RewardNode::RewardSuccess},
  });
  return &table;
}

// The simulated host (and any host of the window) reports a watched advert to this class.
void RewardNode::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  engine().app().setHostReceiver({std::string(kTypeName), "RewardSuccess"});
}

void RewardNode::Update() {
  if (engine().input().keyDown("delete")) wipeStoreKeepingBackup();
}

void RewardNode::RewardSuccess() {
  eng::Debug::Log("RewardSuccess");
  Constant* bridge = Constant::get();
  if (!bridge || !bridge->rewardEvent) {
    eng::Debug::LogError("RewardNode: no publisher bridge (Constant.instance is empty), the reward is not paid");
    return;
  }
  // A second report for the same video finds nothing left to pay.
  if (!bridge->rewardEvent->fire()) eng::Debug::Log("RewardNode: no reward is waiting for this video");
}

void RewardNode::wipeStoreKeepingBackup() {
  eng::PreferenceStore& store = engine().prefs();
  if (store.fileBacked() && !store.entries().empty()) {
    // Flush first so the backup holds the latest progress, not the last save.
    store.Save();
    if (!store.backupFile(kBackupSuffix)) {
      eng::Debug::LogError("RewardNode: could not back up the saved progress, the store is not wiped");
      return;
    }
    eng::Debug::Log("RewardNode: saved progress backed up to " + store.filePath().string() + kBackupSuffix);
  }
  store.DeleteAll();
  eng::Debug::Log("RewardNode: every saved key deleted");
}
