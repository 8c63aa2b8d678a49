// kestrane_start_time: how long a program takes from its start until the screen shows it. Runs
// the program given after "--" with its standard error going to <log>, and until <seconds> have
// passed reads a few rows of the screen (every 1/12 of its height, so that any window crosses
// several) as fast as it can, and the log as it grows. Prints one line of milliseconds since the
// start:
//   first=<the screen's first change> line=<the log's first line containing <text>, or -1>
//   settled=<from here on the rows stay as they end, but for one (a caret may blink)>
// Afterwards the program is asked to quit with SIGTERM.
//
//   kestrane_start_time <seconds> <log> <text> -- program arguments…
//
// Needs an X display (DISPLAY).

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 12;

struct Sample {
    qint64 milliseconds = 0;
    std::vector<QImage> rows;
};

std::vector<QImage> readRows(QScreen& screen) {
    const QSize size = screen.geometry().size() * screen.devicePixelRatio();
    std::vector<QImage> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        const int y = (2 * i + 1) * size.height() / (2 * rowCount);
        rows.push_back(screen.grabWindow(0, 0, y, size.width(), 1).toImage().convertToFormat(QImage::Format_RGB32));
    }
    return rows;
}

int differing(const std::vector<QImage>& a, const std::vector<QImage>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype dashes = arguments.indexOf(QStringLiteral("--"));
    if (dashes != 4 || dashes + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: kestrane_start_time <seconds> <log> <text> -- program arguments…\n");
        return 2;
    }
    const double seconds = arguments.at(1).toDouble();
    const QString logFile = arguments.at(2);
    const QByteArray text = arguments.at(3).toUtf8();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (seconds <= 0 || screen == nullptr) {
        std::fprintf(stderr, "kestrane_start_time: bad duration, or no screen\n");
        return 2;
    }

    const std::vector<QImage> before = readRows(*screen);
    QFile::remove(logFile);
    QProcess program;
    program.setStandardErrorFile(logFile);
    program.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    program.start(arguments.at(dashes + 1), arguments.mid(dashes + 2));
    std::vector<Sample> samples;
    qint64 line = -1;
    QFile log(logFile);
    QByteArray seen;
    const auto end = static_cast<qint64>(seconds * 1000);
    while (clock.elapsed() < end) {
        const qint64 at = clock.elapsed();
        samples.push_back({at, readRows(*screen)});
        if (line < 0 && !text.isEmpty()) {
            if (!log.isOpen()) log.open(QIODevice::ReadOnly);
            if (log.isOpen()) {
                seen += log.readAll();
                if (seen.contains(text)) line = at;
            }
        }
    }
    program.terminate();
    if (!program.waitForFinished(10000)) program.kill();

    qint64 first = -1;
    for (const Sample& sample : samples) {
        if (differing(sample.rows, before) > 0) {
            first = sample.milliseconds;
            break;
        }
    }
    qint64 settled = -1;
    const std::vector<QImage>& last = samples.back().rows;
    for (auto it = samples.rbegin(); it != samples.rend() && differing(it->rows, last) <= 1; ++it)
        settled = it->milliseconds;
    std::printf("first=%lld line=%lld settled=%lld samples=%zu\n", static_cast<long long>(first),
                static_cast<long long>(line), static_cast<long long>(settled), samples.size());
    return 0;
}
