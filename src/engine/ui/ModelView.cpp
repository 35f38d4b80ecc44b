#include "engine/ui/ModelView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void ModelView::SetYaw(float degrees) {
    // Kept in [0, 360) so that a long drag or hours of turning lose no precision.
    float y = std::fmod(degrees, 360.0f);
    _yaw = y < 0 ? y + 360.0f : y;
}

void ModelView::SetPitch(float degrees) { _pitch = std::clamp(degrees, -89.0f, 89.0f); }

float ModelView::Distance(float aspect) const {
    aspect = aspect > 0 ? aspect : 1.0f;
    const float vertical = 0.5f * _fieldOfView * math::Deg2Rad;
    // The narrower of the two half-angles must hold the sphere: in a tall picture that is the
    // horizontal one.
    const float half = aspect >= 1.0f ? vertical : std::atan(std::tan(vertical) * aspect);
    return _fitRadius / std::sin(half);
}

Vec3 ModelView::CameraPosition(float aspect) const {
    return _target - math::Euler(_pitch, _yaw, 0.0f) * math::Forward * Distance(aspect);
}

Mat4 ModelView::ViewProjection(float aspect) const {
    aspect = aspect > 0 ? aspect : 1.0f;
    const float distance = Distance(aspect);
    const Mat4 view =
        glm::inverse(glm::translate(Mat4(1.0f), CameraPosition(aspect)) * glm::mat4_cast(math::Euler(_pitch, _yaw, 0.0f)));
    const float nearClip = std::max(distance - 2.0f * _fitRadius, 0.05f);
    const float farClip = distance + 4.0f * _fitRadius;
    return glm::perspectiveLH_NO(_fieldOfView * math::Deg2Rad, aspect, nearClip, farClip) * view;
}

void ModelView::DescribeFields(FieldVisitor& f) {
    Graphic::DescribeFields(f);
    f("_yaw", _yaw);
    f("_pitch", _pitch);
    f("_target", _target);
    f("_fitRadius", _fitRadius);
    f("_fieldOfView", _fieldOfView);
    f("_backColor", _backColor);
}

void ModelView::Init() {
    SetYaw(_yaw);
    SetPitch(_pitch);
    SetFitRadius(_fitRadius);
    _fieldOfView = std::clamp(_fieldOfView, 5.0f, 120.0f);
}

}  // namespace engine
