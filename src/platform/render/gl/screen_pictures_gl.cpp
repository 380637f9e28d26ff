/*
 * Handles pictures in both directions: frames out to PNG files and encoded picture files in to
 * named Images. save_frame only queues; pump draws the world once and writes the same pixels to
 * every file queued. show_picture decodes at once and returns a name that loaded_picture looks up.
 * The decoded pictures live in one list for the whole process, not in the object.
 */
#include "platform/render/gl/screen_pictures_gl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <deque>
#include <utility>

#include "platform/core/world.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/png_writer.h"
#include "platform/render/picture_file.h"

namespace qv {
namespace {

// A few recent pictures are kept: a player shares one at a time, and each is a whole screen.
constexpr size_t kKeptPictures = 4;

struct Loaded {
    std::string name;
    Image image;
};

// Adding at the back and dropping at the front of a deque leaves the other elements in place, so a
// pointer from loaded_picture holds until its own picture is dropped, which happens when the
// fourth picture after it is added.
std::deque<Loaded>& loaded() {
    static std::deque<Loaded> pictures;
    return pictures;
}

// SDL_image's surface as an Image, bottom row first.
bool to_image(SDL_Surface* surface, Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out = Image(rgba->w, rgba->h);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Rows are copied one by one because the surface's pitch may include padding, and because the
    // order is turned over: of three rows, row 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(rgba->h - 1 - y) * row],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

void GlScreenPictures::save_frame(std::filesystem::path file, Saved done) {
    pending_.push_back({std::move(file), std::move(done)});
}

void GlScreenPictures::pump(World& world) {
    if (pending_.empty()) return;
    std::vector<Pending> due;
    due.swap(pending_);  // a callback may ask for another picture: that one waits for the next frame
    renderer_.draw(world);
    const std::vector<unsigned char> pixels = renderer_.read_pixels();
    const int width = renderer_.window().width(), height = renderer_.window().height();
    for (Pending& p : due) {
        std::string error;
        std::error_code ec;
        std::filesystem::create_directories(p.file.parent_path(), ec);
        // When the folder cannot be made, the comma expression stores the reason in `error` and
        // yields false, so the callback gets a message either way.
        const bool saved = !ec ? write_png(p.file, width, height, pixels, error) : (error = ec.message(), false);
        if (p.done) p.done(saved, error);
    }
}

std::string GlScreenPictures::show_picture(const std::vector<uint8_t>& bytes, std::string& error) {
    // The header first: a picture claiming a huge size is refused before anything is decoded.
    PictureHeader header;
    if (!read_picture_header(bytes, header, error)) return {};
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0;
    (void)ready;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // With freesrc set, SDL_image closes `in` whether or not decoding succeeds, so it must not be
    // closed here again.
    SDL_Surface* surface = in ? IMG_Load_RW(in, /*freesrc=*/1) : nullptr;
    Loaded picture;
    if (!surface || !to_image(surface, picture.image)) {
        error = std::string("cannot be decoded: ") + IMG_GetError();
        if (surface) SDL_FreeSurface(surface);
        return {};
    }
    SDL_FreeSurface(surface);
    // The counter only goes up, so the name of a dropped picture finds nothing rather than a later
    // picture.
    static int next = 0;
    picture.name = "loaded_picture_" + std::to_string(++next);
    auto& pictures = loaded();
    pictures.push_back(std::move(picture));
    // The newest picture sits at the back and the oldest goes, so back() below is still the one
    // just added.
    if (pictures.size() > kKeptPictures) pictures.pop_front();
    return pictures.back().name;
}

void install_screen_pictures(World& world, GlRenderer& renderer) {
    world.install<ScreenPictures>(std::make_shared<GlScreenPictures>(renderer));
}

const Image* loaded_picture(std::string_view name) {
    for (const Loaded& p : loaded())
        if (p.name == name) return &p.image;
    return nullptr;
}

}  // namespace qv
