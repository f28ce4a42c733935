/*
 * Fills the object's empty mesh filter when the component starts.
 */
#include "content/ui/FigurePreview.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace zentoro {

void FigurePreview::Start() {
  // A mesh already set is kept; without a filter nothing happens.
  if (auto* filter = Object().GetComponent<zen::MeshFilter>(); filter && !filter->mesh)
    filter->mesh = FigureLook::MeshOf(kind_, role_);
}

}  // namespace zentoro
