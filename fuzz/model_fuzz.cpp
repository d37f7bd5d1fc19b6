// The model reader against arbitrary bytes: it refuses with one line naming the file, or gives a
// model whose every corner number, joint and clip can be used as the drawer and clip player use them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const eng::ModelLoad load = eng::loadModelBytes(data, size, "fuzz.glb");
  if (!load.model) {
    if (load.error.rfind("fuzz.glb: ", 0) != 0 || load.error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const eng::Model& m = *load.model;
  for (const eng::ModelMesh& mesh : m.meshes)
    for (const eng::ModelPrimitive& p : mesh.primitives)
      for (const auto& level : p.indices)
        for (std::uint32_t v : level)
          if (v >= p.vertices.size()) std::abort();
  eng::ModelPose pose = m.restPose();
  std::vector<eng::Mat4> nodes, joints;
  for (const eng::ModelClip& clip : m.clips)
    for (float t : {0.0f, clip.length * 0.5f, clip.length + 1.0f}) m.sample(clip, t, pose);
  m.nodeMatrices(pose, nodes);
  for (std::size_t s = 0; s < m.skins.size(); ++s) {
    m.jointMatrices(static_cast<int>(s), nodes, joints);
    if (joints.size() > static_cast<std::size_t>(eng::kMaxJoints)) std::abort();
  }
  return 0;
}
