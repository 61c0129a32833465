// One frame of room 1 with every node it shows, drawn at 960 x 640 (the design area at
// twice its size): off-screen with SDL's software renderer, the way screenshots are made
// (as the room opens, its 30 bet lines shown, and at rest after a spin), and, where a
// display is available, with the window's accelerated renderer into a hidden window (each
// frame waited for by reading one pixel back). The counters give the draw calls of the
// frame and the stretched copies made. Textures are uploaded in the first frames, before
// the timing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/model/data/UserData.h"
#include "Classes/scenes/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameResources.h"
#include "tests/Classes/model/ProfileSandbox.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// Room 1 entered and settled, its welcome popup already seen.
class Room {
 public:
  Room() : sandbox_(std::string(LUMORA_SOURCE_DIR) + "/content") {
    engine::Director::getInstance().resetForTesting();
    engine::AudioEngine::destroyInstance();
    engine::Clock::setNow(1'700'000'000);
    UserData* user = UserData::getInstance();
    user->setIsGrantedBonusFirstEntrance(1, true);
    user->setHasNewbieBonus(false);
    engine::ValueMap parameters;
    parameters["gameRoomId"] = 1;
    room_ = GameScene::create(parameters);
    engine::Director::getInstance().runWithScene(room_);
    engine::Director::getInstance().tick(0.0f);
    engine::Director::getInstance().tick(1.0f);
  }
  ~Room() {
    room_ = nullptr;
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    GameUtils::GameResources::clean();
  }
  void draw(engine::Renderer& renderer) {
    renderer.beginFrame(engine::Director::getInstance().getWinSize());
    room_->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
  }
  // As after a spin without a win: the 30 bet lines the room shows on entry are gone.
  void hideBetLines() { room_->hideAllBetLines(); }
  double drawCalls() {
    engine::NullRenderer counter;
    draw(counter);
    return static_cast<double>(counter.drawCallCount());
  }

 private:
  ProfileSandbox sandbox_;
  engine::RefPtr<GameScene> room_;
};

void roomFrameSoftware(benchmark::State& state, bool betLinesShown) {
  Room room;
  std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::create(kWidth, kHeight);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  if (!betLinesShown) room.hideBetLines();
  room.draw(*renderer);
  for (auto _ : state) {
    room.draw(*renderer);
    benchmark::ClobberMemory();
  }
  state.counters["drawCalls"] = room.drawCalls();
  state.counters["stretchedCopies"] = static_cast<double>(renderer->getSdlRenderer().getStretchCount());
}

// Room 1 as it opens, its 30 bet lines shown over the reels, and at rest after a spin.
void BM_RoomFrameSoftware(benchmark::State& state) { roomFrameSoftware(state, true); }
void BM_RoomFrameSoftwareAtRest(benchmark::State& state) { roomFrameSoftware(state, false); }

void BM_RoomFrameHardware(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display for a hardware renderer");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    state.SkipWithError("no hardware renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  state.SetLabel(info.name);
  {
    Room room;
    engine::SdlRenderer renderer(sdl, true);
    std::uint32_t pixel = 0;
    const SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
    room.draw(renderer);
    for (auto _ : state) {
      room.draw(renderer);
      SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      benchmark::DoNotOptimize(pixel);
    }
    state.counters["drawCalls"] = room.drawCalls();
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_RoomFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomFrameSoftwareAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomFrameHardware)->Unit(benchmark::kMillisecond);

}  // namespace
