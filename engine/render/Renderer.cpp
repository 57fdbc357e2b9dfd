/*
 * Turns sprites and coloured rectangles into quads of four world-space vertices and sends them to
 * OpenGL ES in batches. The draw methods end in drawQuad, which only queues; flush issues the draw
 * call. Queued quads take on whatever framebuffer and clip are current when they are flushed, so
 * code that changes either must flush first. Targets and clips are kept as stacks whose last entry
 * is in force, with the screen at the bottom of the target stack once beginFrame has run. Call
 * init with a current context, then beginFrame, the draws and endFrame.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

// Vertices arrive already moved to world points by the CPU, so sprites with different transforms
// can share a draw call. The uniform holds the scale in xy and the offset in zw.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The texel is multiplied by the vertex colour, which tints and fades sprites; with the white
// texture the result is the vertex colour itself.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// 16-bit indices: at most this many quads in one draw call.
constexpr std::size_t kMaxQuadsPerBatch = 65536 / 4;

// Returns 0 on failure, after logging the driver's message. GL never uses 0 as a shader name, so
// init can test the result directly.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log("renderer: shader compile failed: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Holds the GL object names and locations, which keeps GL types out of the header. A location of
// -1 is GL's own value for "not found", and a program of 0 means that init has not linked one.
struct Renderer::GLState {
    GLuint program = 0;
    GLint aPosition = -1, aTexCoord = -1, aColor = -1;
    GLint uProjection = -1, uTexture = -1;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    GLint screenFramebuffer = 0;
    Size designSize;
};

Renderer::Renderer() : gl_(new GLState) {}

Renderer::~Renderer() {
    // A nonzero program means init got past linking, so there may be objects to delete. The
    // context that made them must still be current here.
    if (gl_->program) {
        glDeleteProgram(gl_->program);
        glDeleteBuffers(1, &gl_->vertexBuffer);
        glDeleteBuffers(1, &gl_->indexBuffer);
        glDeleteTextures(1, &gl_->whiteTexture);
    }
}

bool Renderer::init() {
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader that is attached is only marked for deletion and goes when the program is deleted,
    // so the linked program keeps working.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("renderer: program link failed");
        glDeleteProgram(program);
        return false;
    }
    gl_->program = program;
    gl_->aPosition = glGetAttribLocation(program, "a_position");
    gl_->aTexCoord = glGetAttribLocation(program, "a_texCoord");
    gl_->aColor = glGetAttribLocation(program, "a_color");
    gl_->uProjection = glGetUniformLocation(program, "u_projection");
    gl_->uTexture = glGetUniformLocation(program, "u_texture");

    // The index pattern is the same for each quad, so it is built once for the largest batch and
    // never changed. Quad 1 has base 4 and gets 4, 5, 6, 7, 6, 5. The last quad, 16383, has base
    // 65532 and reaches index 65535, the highest a GLushort holds.
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        GLushort base = static_cast<GLushort>(q * 4);
        // Corners come as bottom left, bottom right, top left, top right.
        GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 3), static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 1)};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glGenBuffers(1, &gl_->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gl_->vertexBuffer);

    // A single white texel stands in for "no texture", so plain colours go through the same shader
    // and batching as sprites.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gl_->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, gl_->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The lambda captures nothing, so textures released after this renderer is gone do not reach
    // back into it.
    Texture2D::glDeleter() = [](unsigned int name) {
        GLuint n = name;
        glDeleteTextures(1, &n);
    };
    return glGetError() == GL_NO_ERROR;
}

bool Renderer::restoreContext() {
    // Starting from an empty state keeps names from the lost context away from the destructor; in
    // the new context the same numbers could belong to other objects.
    gl_ = std::make_unique<GLState>();
    vertices_.clear();
    scissors_.clear();
    targets_.clear();
    batchTexture_ = 0;
    Texture2D::forgetAllGlNames();
    return init();
}

// Makes a target current together with its viewport, the program and the projection. flush relies
// on that program being bound. For a target of 480 by 320 points, x = 480 becomes 480 * 2 / 480 -
// 1 = 1 and x = 240 becomes 0. Both point dimensions must be nonzero, since they are divisors.
void Renderer::applyTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(t.pixels.width), static_cast<GLsizei>(t.pixels.height));
    glUseProgram(gl_->program);
    // Points (origin bottom left) to normalised device coordinates.
    glUniform4f(gl_->uProjection, 2.0f / t.points.width, 2.0f / t.points.height, -1.0f, -1.0f);
}

void Renderer::beginFrame(const Size& framePixels, const Size& designSize, const Color4B& clear) {
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    vertices_.clear();
    scissors_.clear();
    targets_.clear();
    // The host may present from a framebuffer other than 0, so the bound one is asked for.
    // endRenderTarget compares against it to avoid popping the screen.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gl_->screenFramebuffer);
    gl_->designSize = designSize;
    targets_.push_back(Target{static_cast<unsigned int>(gl_->screenFramebuffer), framePixels, designSize,
                              gl_->screenFramebuffer, {0, 0, 0, 0}});
    applyTarget(targets_.back());
    // glClear obeys the scissor box, so a clip left on from before would leave part of the screen
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The last batch is still queued at this point. Flushing before the count is read puts that batch
// on screen and includes it in the total.
void Renderer::endFrame() {
    flush();
    lastFrameDrawCalls_ = drawCalls_;
}

void Renderer::bindTexture(unsigned int name) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
}

// A nonzero GL name counts as already uploaded, so calling this for each quad is cheap. Without
// pixels the storage is only allocated and its contents are undefined; beginRenderTarget clears
// such a texture before it is drawn into.
void Renderer::ensureUploaded(Texture2D* texture) {
    if (!texture || texture->glName()) return;
    // After a context loss the pixels may have to come back from the source.
    const Image* image = texture->loadPixels();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->pixelsWide(), texture->pixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image && !image->empty() ? image->rgba.data() : nullptr);
    // Non-power-of-two textures in ES 2 need clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->setGlName(name);
    texture->didUpload();
}

// Queues one quad, first flushing if the texture or blend function differs from the batch's or the
// batch is full. Draw order is kept, so textures A, A, B, A with one blend function take three
// draw calls, not two. Uploading a texture here changes the GL binding, which does no harm because
// flush binds the batch's texture again.
void Renderer::drawQuad(Texture2D* texture, const Vertex (&corners)[4], const BlendFunc& blend) {
    unsigned int name = gl_->whiteTexture;
    if (texture) {
        ensureUploaded(texture);
        name = texture->glName();
    }
    if (!vertices_.empty() && (name != batchTexture_ || blend != batchBlend_ ||
                               vertices_.size() / 4 >= kMaxQuadsPerBatch))
        flush();
    batchTexture_ = name;
    batchBlend_ = blend;
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

// Sends the queued quads in one draw call, or does nothing when there are none, so callers may
// flush freely. With a vertex buffer bound, the attribute pointers are byte offsets into it.
// Colour bytes are normalised, so 255 reaches the shader as 1.0. Twelve vertices are three quads
// and draw 18 indices.
void Renderer::flush() {
    if (vertices_.empty()) return;
    bindTexture(batchTexture_);
    glUniform1i(gl_->uTexture, 0);
    glBlendFunc(batchBlend_.src, batchBlend_.dst);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->indexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(gl_->aPosition);
    glVertexAttribPointer(gl_->aPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(gl_->aTexCoord);
    glVertexAttribPointer(gl_->aTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(gl_->aColor);
    glVertexAttribPointer(gl_->aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

// Works out the sprite's rectangle in its own space, picks the texture point for each corner,
// applies the flips, and then moves the corners to the world with the visit transform. Sprites
// without a texture, or with an empty rectangle or texture, draw nothing.
void Renderer::drawSprite(const Sprite* sprite) {
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return;
    const Rect& r = sprite->getTextureRect();
    if (r.size.width <= 0 || r.size.height <= 0) return;
    const Size ts = texture->contentSize();
    if (ts.width <= 0 || ts.height <= 0) return;
    const Point off = sprite->getOffsetPosition();

    // The drawn rectangle inside the untrimmed content. The sprite's offset
    // is already mirrored for a flip; only the texture coordinates below
    // still need swapping.
    float x0 = off.x;
    float y0 = off.y;
    float x1 = x0 + r.size.width;
    float y1 = y0 + r.size.height;

    // Texture points of the upright frame's corners, v down from the top.
    struct UV {
        float u, v;
    };
    UV tl, tr, bl, br;
    if (!sprite->isTextureRectRotated()) {
        tl = {r.getMinX(), r.getMinY()};
        tr = {r.getMaxX(), r.getMinY()};
        bl = {r.getMinX(), r.getMaxY()};
        br = {r.getMaxX(), r.getMaxY()};
    } else {
        // Stored a quarter turn clockwise: the region is h wide and w high and
        // the frame's top-left corner is the region's top-right corner.
        float w = r.size.width, h = r.size.height;
        // For a frame 30 wide and 10 high stored at (100, 50), the region spans x 100 to 110 and y
        // 50 to 80. The top left is read at (110, 50), the top right at (110, 80) and the bottom
        // left at (100, 50).
        tl = {r.origin.x + h, r.origin.y};
        tr = {r.origin.x + h, r.origin.y + w};
        bl = {r.origin.x, r.origin.y};
        br = {r.origin.x, r.origin.y + w};
    }
    // The corners are named after the upright frame, so these swaps hold for rotated frames too.
    if (sprite->isFlipX()) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (sprite->isFlipY()) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    // Scales texture points to 0..1; for a texture flagged as flipped, v is mirrored, so 0.25
    // becomes 0.75.
    auto norm = [&](UV p) {
        UV n{p.u / ts.width, p.v / ts.height};
        if (texture->isFlippedY()) n.v = 1 - n.v;
        return n;
    };
    const AffineTransform& t = sprite->getVisitTransform();
    const Color3B& c = sprite->getColor();
    Color4B color(c.r, c.g, c.b, sprite->getOpacity());
    auto corner = [&](float x, float y, UV uv) {
        Point p = t.apply(Point(x, y));
        UV n = norm(uv);
        return Vertex{p.x, p.y, n.u, n.v, color};
    };
    Vertex quad[4] = {corner(x0, y0, bl), corner(x1, y0, br), corner(x0, y1, tl), corner(x1, y1, tr)};
    drawQuad(texture, quad, sprite->getBlendFunc());
}

void Renderer::drawColorRect(const AffineTransform& world, const Size& size, const Color4B& color,
                             const BlendFunc& blend) {
    auto corner = [&](float x, float y) {
        Point p = world.apply(Point(x, y));
        // The coordinates 0.5, 0.5 hit the middle of the single white texel.
        return Vertex{p.x, p.y, 0.5f, 0.5f, color};
    };
    Vertex quad[4] = {corner(0, 0), corner(size.width, 0), corner(0, size.height), corner(size.width, size.height)};
    drawQuad(nullptr, quad, blend);
}

void Renderer::applyScissor() {
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Target& t = targets_.back();
    const Rect& r = scissors_.back();
    float sx = t.pixels.width / t.points.width;
    float sy = t.pixels.height / t.points.height;
    glEnable(GL_SCISSOR_TEST);
    // Adding 0.5 before the cast rounds to the nearest pixel: 10.3 points at two pixels per point
    // is 20.6, and 21.1 is cut to 21.
    glScissor(static_cast<GLint>(r.getMinX() * sx + 0.5f), static_cast<GLint>(r.getMinY() * sy + 0.5f),
              static_cast<GLsizei>(std::max(0.0f, r.size.width * sx + 0.5f)),
              static_cast<GLsizei>(std::max(0.0f, r.size.height * sy + 0.5f)));
}

// Quads already queued belong to the old clip and go out first. The stack stores the intersection,
// so the last entry alone describes the whole clip: 0..100 with 80..150 inside it gives 80..100.
// Rectangles that do not meet give a size of zero instead of a negative one.
void Renderer::pushScissor(const Rect& designRect) {
    flush();
    Rect r = designRect;
    if (!scissors_.empty()) {
        const Rect& outer = scissors_.back();
        float minX = std::max(r.getMinX(), outer.getMinX());
        float minY = std::max(r.getMinY(), outer.getMinY());
        float maxX = std::min(r.getMaxX(), outer.getMaxX());
        float maxY = std::min(r.getMaxY(), outer.getMaxY());
        r = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    scissors_.push_back(r);
    applyScissor();
}

// Flushes while the inner clip is still set, then returns to the outer one. With no clip left,
// applyScissor turns the test off.
void Renderer::popScissor() {
    flush();
    if (!scissors_.empty()) scissors_.pop_back();
    applyScissor();
}

void Renderer::beginRenderTarget(Texture2D* target, const Color4B& clear) {
    if (!target) return;
    // Earlier quads must reach the previous framebuffer before the binding changes.
    flush();
    Target t{};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &t.previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, t.previousViewport);
    // The texture needs a GL name and storage before it can be attached to the framebuffer.
    ensureUploaded(target);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->glName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log("renderer: render target incomplete");
    t.framebuffer = fbo;
    t.pixels = Size(static_cast<float>(target->pixelsWide()), static_cast<float>(target->pixelsHigh()));
    t.points = target->contentSize();
    targets_.push_back(t);
    applyTarget(targets_.back());
    // The outer clip is switched off but stays on the stack, and endRenderTarget puts it back.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Flushes into the target before leaving it. Only the framebuffer object is deleted; the texture
// keeps what was drawn. The target below is then applied again with its clip, and the saved
// framebuffer and viewport are used only when the stack is empty.
void Renderer::endRenderTarget() {
    if (targets_.empty() || targets_.back().framebuffer == static_cast<unsigned int>(gl_->screenFramebuffer)) return;
    flush();
    Target t = targets_.back();
    targets_.pop_back();
    GLuint fbo = t.framebuffer;
    glDeleteFramebuffers(1, &fbo);
    if (!targets_.empty()) {
        applyTarget(targets_.back());
        applyScissor();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(t.previousFramebuffer));
        glViewport(t.previousViewport[0], t.previousViewport[1], t.previousViewport[2], t.previousViewport[3]);
    }
}

// Takes its size from the current viewport, so between beginRenderTarget and endRenderTarget it
// reads that target. Flushing first makes queued quads part of the picture.
Image Renderer::readPixels() {
    flush();
    Image image;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    image.width = viewport[2];
    image.height = viewport[3];
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.width) * image.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first.
    image.rgba.resize(raw.size());
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // With a height of 3, output row 0 is copied from raw row 2 and row 2 from raw row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[y * row], &raw[(image.height - 1 - y) * row], row);
    return image;
}

// Call this before the buffers are swapped, because the back buffer's contents may be undefined
// afterwards.
bool saveScreenshot(Renderer& renderer, const std::string& path, std::string* error) {
    return writePngFile(path, renderer.readPixels(), error);
}

}  // namespace engine
