// The registry of windows that accept opacity requests from any thread.
#include "platform/opacity.h"

#include <map>
#include <mutex>
#include <utility>

namespace shudu {
namespace {

struct OpacityRegistry {
  std::mutex mutex;
  std::map<WindowId, std::function<void(int alpha)>> targets;
  WindowId next_id = 1;  // ids are never reused, so a stale id can never reach a newer window
};

// Never destroyed: detached fade-in workers may still send requests while static destructors
// run at exit.
OpacityRegistry& Registry() {
  static OpacityRegistry* const registry = new OpacityRegistry;
  return *registry;
}

}  // namespace

WindowId RegisterOpacityTarget(std::function<void(int alpha)> apply) {
  OpacityRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  const WindowId id = registry.next_id++;
  registry.targets.emplace(id, std::move(apply));
  return id;
}

void UnregisterOpacityTarget(WindowId id) {
  OpacityRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.targets.erase(id);
}

void SetWindowOpacity(WindowId id, int alpha) {
  if (alpha < 0 || alpha > 255) alpha = 255;
  OpacityRegistry& registry = Registry();
  // The target is applied under the lock, so that Unregister cannot return while a request
  // is still on its way to it.
  std::lock_guard lock(registry.mutex);
  const auto target = registry.targets.find(id);
  if (target != registry.targets.end() && target->second) target->second(alpha);
}

}  // namespace shudu
