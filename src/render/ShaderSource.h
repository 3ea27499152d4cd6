#pragma once
// The renderer's shaders are written once in the common subset of GLSL 3.30 core and GLSL ES
// 3.00; only the first lines differ, and this swaps them per target.
#include <string>
#include <string_view>

namespace tb::render {

enum class ShaderTarget : unsigned char { Gl33, WebGl2 };
enum class ShaderStage : unsigned char { Vertex, Fragment };

class ShaderSource {
  public:
    static std::string prelude(ShaderTarget target, ShaderStage stage);
    static std::string build(ShaderTarget target, ShaderStage stage, std::string_view body) {
        return prelude(target, stage) + std::string(body);
    }
};

}  // namespace tb::render
