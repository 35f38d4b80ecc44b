/*
 * Builds a shape's placement matrix and lists its fields for a visitor.
 */
#include "engine/scene/ShapeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

Mat4 ShapeRenderer::LocalMatrix() const {
    // The rightmost factor applies first, so size stretches the shape along its own axes before
    // rotation turns it; rotating first would skew uneven sizes.
    return glm::translate(Mat4(1.0f), _center) * glm::mat4_cast(_rotation) * glm::scale(Mat4(1.0f), _size);
}

void ShapeRenderer::DescribeFields(FieldVisitor& f) {
    f.Enum("_shape", _shape);
    f("_size", _size);
    f("_center", _center);
    f("_rotation", _rotation);
    f("_color", _color);
    f("_look", _look);
    f("_castShadows", _castShadows);
    f("_visible", _visible);
}

}  // namespace engine
