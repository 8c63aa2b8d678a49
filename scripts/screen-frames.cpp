// kestrane_screen_frames: what a user sees while a program starts. Runs the program given after
// "--" and grabs the whole screen every interval from the moment it is started, then writes the
// pictures ("<ms>.png", milliseconds since the start) and "frames.txt": per picture, how far it
// differs from the empty screen before the start and from the last picture (mean difference of
// the colour channels, 0…255, on a small copy). The first picture that no longer differs from
// the last one is where the screen came to rest.
//
//   kestrane_screen_frames <folder> <interval ms> <seconds> -- program arguments…
//
// Needs an X display (DISPLAY). Afterwards the program is asked to quit with SIGTERM, and the
// time it takes to exit is written out too.

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Frame {
    qint64 milliseconds = 0;
    QImage picture;
};

QImage grab() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

double difference(const QImage& a, const QImage& b) {
    const QImage x = a.scaled(160, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.scaled(160, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype dashes = arguments.indexOf(QStringLiteral("--"));
    if (arguments.size() < 6 || dashes != 4 || dashes + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: kestrane_screen_frames <folder> <interval ms> <seconds> -- program arguments…\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    const int interval = arguments.at(2).toInt();
    const double seconds = arguments.at(3).toDouble();
    if (interval <= 0 || seconds <= 0 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "kestrane_screen_frames: bad interval, duration or folder\n");
        return 2;
    }

    const QImage before = grab();
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(arguments.at(dashes + 1), arguments.mid(dashes + 2));
    std::vector<Frame> frames;
    const auto end = static_cast<qint64>(seconds * 1000);
    for (qint64 next = 0; next <= end; next += interval) {
        while (clock.elapsed() < next) QThread::usleep(500);
        frames.push_back({clock.elapsed(), grab()});
    }
    QElapsedTimer quitting;
    quitting.start();
    program.terminate();
    const bool exited = program.waitForFinished(10000);
    const qint64 quitTime = quitting.elapsed();

    QFile file(folder + QStringLiteral("/frames.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream out(&file);
    out << "ms\tfrom empty screen\tfrom last\n";
    const QImage& last = frames.back().picture;
    for (const Frame& frame : frames) {
        frame.picture.save(QStringLiteral("%1/%2.png").arg(folder).arg(frame.milliseconds, 5, 10, QLatin1Char('0')));
        out << frame.milliseconds << '\t' << difference(before, frame.picture) << '\t'
            << difference(frame.picture, last) << '\n';
    }
    out.flush();
    std::fprintf(stdout, "%zu frames in %s; %s %lld ms after SIGTERM\n", frames.size(), qPrintable(folder),
                 exited ? "exited" : "still running", static_cast<long long>(quitTime));
    if (!exited) program.kill();
    return 0;
}
