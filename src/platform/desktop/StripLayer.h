#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

/// Draws a strip of colour-shaded triangles (a runner's trail) with one blended copy instead of
/// one per triangle. SDL's software renderer blends each triangle through a temporary surface
/// of its own; here the triangles are filled into a streaming texture the size of the output,
/// only over the bounding boxes of short runs of them, each then copied over the frame once. The
/// colours are interpolated across each triangle as SDL does; where triangles of one run overlap,
/// the later one covers the earlier instead of blending over it.
class StripLayer {
public:
    explicit StripLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    StripLayer(const StripLayer&) = delete;
    StripLayer& operator=(const StripLayer&) = delete;
    ~StripLayer();

    /// Whether the renderer is SDL's software one, where drawing through the layer pays.
    bool Wanted();
    /// Draws the triangles (indices into vertices, three a triangle) blended over the current
    /// target, whose size in pixels is outputWidth × outputHeight, within the renderer's clip
    /// and, if given, only within `parts` (output pixels; they must not overlap). False if it
    /// could not (the caller then draws them as geometry). Each pixel comes out the same
    /// whatever the clip and the parts.
    bool Draw(const SDL_Vertex* vertices, const int* indices, int indexCount, int outputWidth,
              int outputHeight, const std::vector<SDL_Rect>* parts = nullptr);

private:
    static SDL_FRect TriangleBox(const SDL_Vertex* vertices, const int* corner);
    /// Fills and copies one run of triangles within its bounds.
    bool DrawRun(const SDL_Vertex* vertices, const int* indices, int indexCount,
                 const SDL_FRect& bounds);
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int wanted_ = -1;  // not yet asked
    /// The renderer's clip while drawing (the bounds of the parts, with parts), if it has one.
    SDL_Rect clip_{};
    bool hasClip_ = false;
    /// The parts drawn in, cut to the renderer's clip.
    std::vector<SDL_Rect> parts_;
    bool usesParts_ = false;
};

}  // namespace platform
