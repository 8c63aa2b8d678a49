// A title drawn for a cell of the grid at 2× (an 86 × 17 point title at 12 points): a normal
// app name, and names of 10,000 and 100,000 characters pasted as a folder's name, in Latin and
// in Arabic script (goal for each: within 1 ms, like a normal title).
#include "Kestrane/grid/TitleRenderer.h"
#include "support/Application.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace kestrane;

namespace {

void ensureApplication() { test::ensureApplication<QGuiApplication>(); }

QString repeated(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) text += piece;
    return text.left(length);
}

void drawTitle(benchmark::State& state, const QString& text) {
    ensureApplication();
    const TitleRenderer::Ink ink = TitleRenderer::standardInk();
    for (auto _ : state) {
        auto image = TitleRenderer::render(text, {86, 17}, 12, 2, ink);
        benchmark::DoNotOptimize(image);
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

void BM_TitleNormal(benchmark::State& state) { drawTitle(state, QStringLiteral("Calculator")); }
void BM_TitleLong10k(benchmark::State& state) {
    drawTitle(state, repeated(QStringLiteral("Pasted folder name "), 10000));
}
void BM_TitleLong100k(benchmark::State& state) {
    drawTitle(state, repeated(QStringLiteral("Pasted folder name "), 100000));
}
void BM_TitleLong100kArabic(benchmark::State& state) {
    drawTitle(state, repeated(QStringLiteral("اسم مجلد ملصق "), 100000));
}

}  // namespace

BENCHMARK(BM_TitleNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleLong10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleLong100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleLong100kArabic)->Unit(benchmark::kMicrosecond);
