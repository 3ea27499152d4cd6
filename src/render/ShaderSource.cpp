#include "ShaderSource.h"

namespace tb::render {

std::string ShaderSource::prelude(ShaderTarget target, ShaderStage stage) {
    if (target == ShaderTarget::Gl33) return "#version 330 core\n";
    // ES has no default float precision in fragment shaders; phones' mediump bands the fog.
    return stage == ShaderStage::Fragment ? "#version 300 es\nprecision highp float;\n"
                                          : "#version 300 es\n";
}

}  // namespace tb::render
