#pragma once
// Physics layers: 32 numbered layers; bit n of a LayerMask stands for layer n.
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

constexpr int LayerCount = 32;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;

constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }
// The mask of one layer; 0 for a number outside 0..31.
constexpr LayerMask LayerBit(int layer) { return IsValidLayer(layer) ? LayerMask(1) << layer : 0; }
// The mask of several layers: MaskOf(8, 9).
template <typename... L>
constexpr LayerMask MaskOf(L... layers) {
    return (LayerMask(0) | ... | LayerBit(layers));
}

}  // namespace engine
