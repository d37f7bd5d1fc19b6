// What a renderer that shows a model holds: the shared model and this renderer's own pose of it
// (each node's matrix within the model, written by the clip player; empty: the model at rest).
#pragma once

#include <string>
#include <vector>

#include "platform/render/Model.h"

namespace eng {

struct ModelView {
  ModelRef model;
  std::vector<Mat4> pose;
  std::string path;  // the file asked for, kept when it did not load

  // The model at `path` from the cache; false (the cache logged why) when it does not load, and
  // the renderer then draws its placeholder.
  bool show(const std::string& file) {
    path = file;
    model = Models::get(file);
    pose.clear();
    return model != nullptr;
  }
  // The node's matrix within the model in the current pose (the rest pose when none is set).
  Mat4 nodeMatrix(int node) const;
};

}  // namespace eng
