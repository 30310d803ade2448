/*
 * Draws the heroes' pictures as coloured terminal text. Each picture is kept as two tables, its
 * plain rows and the runs of columns to colour, and portraitArt picks the pair for a key.
 * paintPortrait goes through rows and runs side by side, lets a ColumnWalk turn columns into
 * bytes, and copies what lies between the runs uncoloured. drawPortrait returns that text alone,
 * while showPortrait adds the standing figure at fixed places of the screen. The runs depend on
 * their order and on the exact columns of the rows, so a picture and its runs have to be changed
 * together.
 */
#include "console/portraits.h"

#include <array>

#include "text/number.h"
#include "text/utf8.h"

namespace {

// Raw strings keep a backslash a single character, so the columns can be counted here as they
// stand, except that a box character counts as two. The array's size is fixed: a row too many does
// not compile, but a missing one would silently leave an empty row at the end.
constexpr std::array<std::string_view, kPortraitRows> kMonkeyRows = {
    R"p([O\)p",
    R"p(  \OO\           ]@@@@@@@@[)p",
    R"p(     \OO\      @@@@@@@@@@@@@@)p",
    R"p(        \OO\  @@@@@@@╔╗╔╗    @)p",
    R"p(           \O╞════╝╚═╡)p",
    R"p(             \|@@@|  [n]  [n]|)p",
    R"p(               \U@|         /)p",
    R"p(                \@\    --- /)p",
    R"p(              /  >>>>>>><<<\OO\ ___)p",
    R"p(             /  /####\\//### \OO\%%])p",
    R"p(            |  |\#####\\###/\$$$\OO\)p",
    R"p(            |$$|[==========] \$$/  \OO\)p",
    R"p(            \$$$|#####//###|          \OO\)p",
    R"p(             [%]/####//####\             \OO\)p",
    R"p(                /@@@@|/\|@@\                \O])p",
    R"p(               /@@@@@|  |@@@\)p",
};
constexpr std::array kMonkeyRuns = {
    PortraitRun{.row = 1, .first = 1, .last = 3, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 3, .last = 6, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 19, .last = 26, .colour = Colour::kYellow},
    PortraitRun{.row = 3, .first = 6, .last = 9, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 16, .last = 29, .colour = Colour::kYellow},
    PortraitRun{.row = 4, .first = 9, .last = 12, .colour = Colour::kRed},
    PortraitRun{.row = 4, .first = 15, .last = 21, .colour = Colour::kYellow},
    PortraitRun{.row = 4, .first = 22, .last = 29, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 4, .first = 34, .last = 34, .colour = Colour::kYellow},
    PortraitRun{.row = 5, .first = 12, .last = 13, .colour = Colour::kRed},
    PortraitRun{.row = 5, .first = 14, .last = 31, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 6, .first = 14, .last = 14, .colour = Colour::kRed},
    PortraitRun{.row = 6, .first = 16, .last = 18, .colour = Colour::kYellow},
    PortraitRun{.row = 6, .first = 23, .last = 23, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 6, .first = 28, .last = 28, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 7, .first = 18, .last = 18, .colour = Colour::kYellow},
    PortraitRun{.row = 8, .first = 18, .last = 18, .colour = Colour::kYellow},
    PortraitRun{.row = 9, .first = 18, .last = 27, .colour = Colour::kRed},
    PortraitRun{.row = 9, .first = 29, .last = 31, .colour = Colour::kRed},
    PortraitRun{.row = 10, .first = 18, .last = 28, .colour = Colour::kYellow},
    PortraitRun{.row = 10, .first = 30, .last = 33, .colour = Colour::kRed},
    PortraitRun{.row = 11, .first = 18, .last = 27, .colour = Colour::kYellow},
    PortraitRun{.row = 11, .first = 30, .last = 32, .colour = Colour::kMagenta},
    PortraitRun{.row = 11, .first = 33, .last = 36, .colour = Colour::kRed},
    PortraitRun{.row = 12, .first = 14, .last = 15, .colour = Colour::kMagenta},
    PortraitRun{.row = 12, .first = 18, .last = 27, .colour = Colour::kGreen},
    PortraitRun{.row = 12, .first = 31, .last = 32, .colour = Colour::kMagenta},
    PortraitRun{.row = 12, .first = 36, .last = 39, .colour = Colour::kRed},
    PortraitRun{.row = 13, .first = 14, .last = 16, .colour = Colour::kMagenta},
    PortraitRun{.row = 13, .first = 18, .last = 27, .colour = Colour::kYellow},
    PortraitRun{.row = 13, .first = 39, .last = 42, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 14, .first = 18, .last = 27, .colour = Colour::kYellow},
    PortraitRun{.row = 14, .first = 42, .last = 45, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 15, .first = 18, .last = 21, .colour = Colour::kMagenta},
    PortraitRun{.row = 15, .first = 26, .last = 27, .colour = Colour::kMagenta},
    PortraitRun{.row = 15, .first = 45, .last = 47, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 16, .first = 17, .last = 21, .colour = Colour::kMagenta},
    PortraitRun{.row = 16, .first = 26, .last = 28, .colour = Colour::kMagenta},
};
// The array takes its size from the list, so a run lost or pasted twice would still compile
// without this count, here as in the tables below. It checks neither order nor columns, and has to
// be changed along with the list.
static_assert(kMonkeyRuns.size() == 38);

// Row 8 shows why a column cannot serve as a byte offset: └┘ fills columns 23 to 26 but takes six
// bytes, so the 00 behind it starts in column 32 and at byte 33, counted from 0, where plain
// letters would have put it at byte 31.
constexpr std::array<std::string_view, kPortraitRows> kPigRows = {
    R"p(                    @@@@@)p",
    R"p(                @@@@@@@@@@@)p",
    R"p(            @@@@@@@@@@@@@@@@)p",
    R"p(           @@@@@@@@@@╔╗╔╗)p",
    R"p(           ══════╝╚═)p",
    R"p(           00000    [x]  [x]|0)p",
    R"p(          00000        o o  /00       [OOOO])p",
    R"p(          0000\       └┘ /   00     /OOOOOOOO)p",
    R"p(           000->>>>>>>><<<<- 0  _  /OOOO\\\\\\)p",
    R"p(         /@@@@@@         @@@\--/%[000]/   \\\\\)p",
    R"p(       /@@@@/@@@      /00][00][000]/       ||||)p",
    R"p(      |@@@@@|@@/000][00/ @@@|\@%%]         //||)p",
    R"p(     /[000][000/=====sOMOs==]             ///||)p",
    R"p( /O[00][%%%]@@@@@@@@@@@@@@@@@)p",
    R"p( O/       @@@@@@@@@@@@@@@@@@)p",
    R"p(          @@@@@@@@@   @@@@@@@@)p",
};
// Neighbours of different colours need runs of their own, down to a single column with first equal
// to last. In row 13 the = signs take 17 to 21, the letters of sOMOs one run each from 22 to 26,
// and the next = signs 27 to 28. Each run starts right behind the one before, so nothing there
// stays plain.
constexpr std::array kPigRuns = {
    PortraitRun{.row = 1, .first = 21, .last = 25, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 2, .first = 17, .last = 27, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 3, .first = 13, .last = 28, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 4, .first = 12, .last = 21, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 4, .first = 22, .last = 29, .colour = Colour::kYellow},
    PortraitRun{.row = 5, .first = 12, .last = 29, .colour = Colour::kYellow},
    PortraitRun{.row = 6, .first = 12, .last = 16, .colour = Colour::kMagenta},
    PortraitRun{.row = 6, .first = 30, .last = 30, .colour = Colour::kMagenta},
    PortraitRun{.row = 7, .first = 11, .last = 15, .colour = Colour::kMagenta},
    PortraitRun{.row = 7, .first = 24, .last = 26, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 7, .first = 30, .last = 31, .colour = Colour::kMagenta},
    PortraitRun{.row = 7, .first = 39, .last = 44, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 8, .first = 11, .last = 14, .colour = Colour::kMagenta},
    PortraitRun{.row = 8, .first = 32, .last = 33, .colour = Colour::kMagenta},
    PortraitRun{.row = 8, .first = 39, .last = 47, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 9, .first = 12, .last = 14, .colour = Colour::kMagenta},
    PortraitRun{.row = 9, .first = 16, .last = 27, .colour = Colour::kYellow},
    PortraitRun{.row = 9, .first = 30, .last = 30, .colour = Colour::kMagenta},
    PortraitRun{.row = 9, .first = 36, .last = 40, .colour = Colour::kYellow},
    PortraitRun{.row = 10, .first = 11, .last = 28, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 10, .first = 34, .last = 39, .colour = Colour::kYellow},
    PortraitRun{.row = 11, .first = 9, .last = 12, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 11, .first = 14, .last = 16, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 11, .first = 23, .last = 30, .colour = Colour::kMagenta},
    PortraitRun{.row = 11, .first = 31, .last = 36, .colour = Colour::kYellow},
    PortraitRun{.row = 12, .first = 8, .last = 12, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 12, .first = 14, .last = 15, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 12, .first = 16, .last = 24, .colour = Colour::kMagenta},
    PortraitRun{.row = 12, .first = 26, .last = 28, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 12, .first = 31, .last = 31, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 13, .first = 6, .last = 16, .colour = Colour::kMagenta},
    PortraitRun{.row = 13, .first = 17, .last = 21, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 13, .first = 22, .last = 22, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 23, .last = 23, .colour = Colour::kYellow},
    PortraitRun{.row = 13, .first = 24, .last = 24, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 25, .last = 25, .colour = Colour::kYellow},
    PortraitRun{.row = 13, .first = 26, .last = 26, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 27, .last = 28, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 14, .first = 2, .last = 3, .colour = Colour::kYellow},
    PortraitRun{.row = 14, .first = 4, .last = 7, .colour = Colour::kMagenta},
    PortraitRun{.row = 14, .first = 13, .last = 29, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 15, .first = 2, .last = 3, .colour = Colour::kYellow},
    PortraitRun{.row = 15, .first = 11, .last = 28, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 16, .first = 11, .last = 30, .colour = Colour::kBrightGreen},
};
static_assert(kPigRuns.size() == 44);

// The ◎ in row 9 is one character but fills columns 23 and 24. Its run has to start at 23: from 24
// on it would be passed by, because a run can begin only between whole characters.
constexpr std::array<std::string_view, kPortraitRows> kSandyRows = {
    R"p(                 @@@@@@@@@@@)p",
    R"p(               @@@@@@@@@@@@@@@)p",
    R"p(              @@@@@@@@@@╗ @@╔)p",
    R"p(             _═════╩═╩)p",
    R"p(             \_\@@@@   \[.]  |)p",
    R"p(               \\@@         /)p",
    R"p(                \_______---/         ____)p",
    R"p(                 ooooo  ooo          \OOO\)p",
    R"p(               /      ◎   \           ]OOOO\)p",
    R"p(              |# |   ####  \         [OOOOOOO\)p",
    R"p(              |##|######### \/oo/ooo][OOOOOOO|)p",
    R"p( ___          |##|#########/%]        [OOOOO|)p",
    R"p(  \O\     /ooo[%%]#########             ]OO/)p",
    R"p(   \OO[oo/    /@@@@######@@           /OOO/)p",
    R"p(   /O/        @@@@@@/\@@@@@)p",
    R"p(  /O/        @@@@@@@  @@@@@\)p",
};
// Row 16 holds the one run with a panelFirst. Normally it colours columns 3 to 4, the /O; for the
// panel it starts at column 1 and takes in the two blanks before them. An underline shows on
// blanks, so the two forms look different although their text is the same.
constexpr std::array kSandyRuns = {
    PortraitRun{.row = 1, .first = 18, .last = 28, .colour = Colour::kBlue},
    PortraitRun{.row = 2, .first = 16, .last = 30, .colour = Colour::kBlue},
    PortraitRun{.row = 3, .first = 15, .last = 24, .colour = Colour::kBlue},
    PortraitRun{.row = 3, .first = 25, .last = 26, .colour = Colour::kYellow},
    PortraitRun{.row = 3, .first = 28, .last = 29, .colour = Colour::kBlue},
    PortraitRun{.row = 3, .first = 30, .last = 31, .colour = Colour::kYellow},
    PortraitRun{.row = 4, .first = 15, .last = 30, .colour = Colour::kYellow},
    PortraitRun{.row = 5, .first = 17, .last = 20, .colour = Colour::kBlue},
    PortraitRun{.row = 5, .first = 26, .last = 26, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 6, .first = 18, .last = 19, .colour = Colour::kBlue},
    PortraitRun{.row = 7, .first = 18, .last = 27, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 8, .first = 18, .last = 27, .colour = Colour::kCyan},
    PortraitRun{.row = 9, .first = 23, .last = 24, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 10, .first = 16, .last = 16, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 22, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 38, .last = 38, .colour = Colour::kCyan},
    PortraitRun{.row = 11, .first = 16, .last = 17, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 11, .first = 19, .last = 27, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 11, .first = 30, .last = 36, .colour = Colour::kMagenta},
    PortraitRun{.row = 11, .first = 37, .last = 38, .colour = Colour::kCyan},
    PortraitRun{.row = 12, .first = 16, .last = 17, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 19, .last = 27, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 28, .last = 28, .colour = Colour::kMagenta},
    PortraitRun{.row = 12, .first = 29, .last = 29, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 12, .first = 39, .last = 39, .colour = Colour::kCyan},
    PortraitRun{.row = 13, .first = 11, .last = 14, .colour = Colour::kMagenta},
    PortraitRun{.row = 13, .first = 19, .last = 27, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 14, .first = 7, .last = 7, .colour = Colour::kCyan},
    PortraitRun{.row = 14, .first = 8, .last = 10, .colour = Colour::kMagenta},
    PortraitRun{.row = 14, .first = 16, .last = 19, .colour = Colour::kGreen},
    PortraitRun{.row = 14, .first = 20, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 14, .first = 26, .last = 27, .colour = Colour::kGreen},
    PortraitRun{.row = 14, .first = 39, .last = 42, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 15, .first = 15, .last = 20, .colour = Colour::kGreen},
    PortraitRun{.row = 15, .first = 23, .last = 27, .colour = Colour::kGreen},
    PortraitRun{
        .row = 16, .first = 3, .last = 4, .colour = Colour::kUnderlinedWhite, .panelFirst = 1},
    PortraitRun{.row = 16, .first = 14, .last = 27, .colour = Colour::kGreen},
};
static_assert(kSandyRuns.size() == 37);

// Leading blanks are part of the picture's geometry. With one blank less in row 6, ⊙ would move
// from column 24 to 23, and its run from 24 to 25 would colour only the blank behind it.
constexpr std::array<std::string_view, kPortraitRows> kMonkRows = {
    R"p(           \_/\_/\_/88\_/\_/\_/)p",
    R"p(            \\\∩ |∩ \/∩ |∩///)p",
    R"p(             \\||||||||||||/◎)p",
    R"p(             |==============|)p",
    R"p(             [==============])p",
    R"p(              \  [    [⊙ ] |)p",
    R"p(               \ [        /                @@◎)p",
    R"p(                \      └ /             @@@@@@@@)p",
    R"p(              /##\\  \\//\         @@@@@@@@@@)p",
    R"p(             /##/##\\ \\ |       @@@@@@@@@)p",
    R"p(            /##|#####◎\\ |\   /OOO/@@@)p",
    R"p(           /###/######\==\/OO/)p",
    R"p(           |##/%]########\%%])p",
    R"p(         /OO\/|##########\)p",
    R"p(     /OO/     /===========\)p",
    R"p(  [EE]       /@@@@@/  \@@@@\)p",
};
// In row 3 ten runs join from column 14 to column 30 without a gap. Runs of a row are listed from
// left to right and may touch but not overlap: the walk does not go back, so a run that reached
// into the one before would lose the columns already passed.
constexpr std::array kMonkRuns = {
    PortraitRun{.row = 1, .first = 12, .last = 31, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 13, .last = 13, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 14, .last = 17, .colour = Colour::kRed},
    PortraitRun{.row = 2, .first = 19, .last = 19, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 20, .last = 21, .colour = Colour::kRed},
    PortraitRun{.row = 2, .first = 23, .last = 24, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 25, .last = 26, .colour = Colour::kRed},
    PortraitRun{.row = 2, .first = 28, .last = 28, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 2, .first = 29, .last = 32, .colour = Colour::kRed},
    PortraitRun{.row = 2, .first = 33, .last = 33, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 14, .last = 15, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 16, .last = 17, .colour = Colour::kRed},
    PortraitRun{.row = 3, .first = 18, .last = 18, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 19, .last = 20, .colour = Colour::kRed},
    PortraitRun{.row = 3, .first = 21, .last = 22, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 23, .last = 24, .colour = Colour::kRed},
    PortraitRun{.row = 3, .first = 25, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 26, .last = 27, .colour = Colour::kRed},
    PortraitRun{.row = 3, .first = 28, .last = 28, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 3, .first = 29, .last = 30, .colour = Colour::kCyan},
    PortraitRun{.row = 4, .first = 14, .last = 29, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 5, .first = 14, .last = 29, .colour = Colour::kRed},
    PortraitRun{.row = 6, .first = 24, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 7, .first = 44, .last = 45, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 7, .first = 46, .last = 47, .colour = Colour::kRed},
    PortraitRun{.row = 8, .first = 18, .last = 25, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 8, .first = 41, .last = 43, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 8, .first = 44, .last = 46, .colour = Colour::kYellow},
    PortraitRun{.row = 8, .first = 47, .last = 48, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 9, .first = 16, .last = 17, .colour = Colour::kRed},
    PortraitRun{.row = 9, .first = 18, .last = 19, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 9, .first = 22, .last = 25, .colour = Colour::kYellow},
    PortraitRun{.row = 9, .first = 36, .last = 39, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 9, .first = 40, .last = 42, .colour = Colour::kYellow},
    PortraitRun{.row = 9, .first = 43, .last = 45, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 15, .last = 15, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 16, .last = 16, .colour = Colour::kRed},
    PortraitRun{.row = 10, .first = 18, .last = 19, .colour = Colour::kRed},
    PortraitRun{.row = 10, .first = 20, .last = 21, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 23, .last = 24, .colour = Colour::kYellow},
    PortraitRun{.row = 10, .first = 34, .last = 36, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 10, .first = 37, .last = 39, .colour = Colour::kYellow},
    PortraitRun{.row = 10, .first = 40, .last = 42, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 11, .first = 14, .last = 15, .colour = Colour::kRed},
    PortraitRun{.row = 11, .first = 17, .last = 17, .colour = Colour::kRed},
    PortraitRun{.row = 11, .first = 18, .last = 19, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 11, .first = 20, .last = 21, .colour = Colour::kRed},
    PortraitRun{.row = 11, .first = 22, .last = 25, .colour = Colour::kYellow},
    PortraitRun{.row = 11, .first = 32, .last = 36, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 11, .first = 37, .last = 39, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 13, .last = 14, .colour = Colour::kRed},
    PortraitRun{.row = 12, .first = 15, .last = 15, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 17, .last = 17, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 18, .last = 19, .colour = Colour::kRed},
    PortraitRun{.row = 12, .first = 20, .last = 20, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 21, .last = 22, .colour = Colour::kRed},
    PortraitRun{.row = 12, .first = 23, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 12, .first = 27, .last = 30, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 13, .first = 13, .last = 13, .colour = Colour::kRed},
    PortraitRun{.row = 13, .first = 14, .last = 14, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 15, .last = 16, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 13, .first = 18, .last = 19, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 20, .last = 20, .colour = Colour::kRed},
    PortraitRun{.row = 13, .first = 21, .last = 22, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 13, .first = 23, .last = 25, .colour = Colour::kRed},
    PortraitRun{.row = 13, .first = 27, .last = 28, .colour = Colour::kUnderlinedWhite},
    PortraitRun{.row = 14, .first = 10, .last = 12, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 14, .first = 16, .last = 16, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 14, .first = 17, .last = 19, .colour = Colour::kRed},
    PortraitRun{.row = 14, .first = 20, .last = 20, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 14, .first = 21, .last = 22, .colour = Colour::kRed},
    PortraitRun{.row = 14, .first = 23, .last = 25, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 15, .first = 6, .last = 9, .colour = Colour::kBrightGreen},
    PortraitRun{.row = 16, .first = 3, .last = 6, .colour = Colour::kBrightYellow},
    PortraitRun{.row = 16, .first = 15, .last = 19, .colour = Colour::kMagenta},
    PortraitRun{.row = 16, .first = 24, .last = 27, .colour = Colour::kMagenta},
};
static_assert(kMonkRuns.size() == 76);

// The standing figure of the fight picture, beside the portrait.
struct FigureRow {
  // A row of the screen, counted from 1, not a row of the portrait.
  int row = 0;
  // Blanks written from screen column 67 on: an indent of 16 puts the first character of the text
  // in column 83.
  int indent = 0;
  std::string_view text;
};

// The indents line the rows up with each other. The bar in row 11 is the eleventh character after
// an indent of 7, in column 67 + 7 + 10 = 84; rows 12 to 14 start with their bar after an indent
// of 17, which is column 84 as well.
constexpr std::array kFigure = {
    FigureRow{.row = 7, .indent = 16, .text = "___"},
    FigureRow{.row = 8, .indent = 15, .text = R"p(/   \)p"},
    FigureRow{.row = 9, .indent = 14, .text = "|     |"},
    FigureRow{.row = 10, .indent = 15, .text = R"p(\___/)p"},
    FigureRow{.row = 11, .indent = 7, .text = "O---------|____"},
    FigureRow{.row = 12, .indent = 17, .text = R"p(|    \)p"},
    FigureRow{.row = 13, .indent = 17, .text = R"p(|     \)p"},
    FigureRow{.row = 14, .indent = 17, .text = "|      O"},
    FigureRow{.row = 15, .indent = 16, .text = R"p(/\)p"},
    FigureRow{.row = 16, .indent = 15, .text = R"p(/  \)p"},
    FigureRow{.row = 17, .indent = 14, .text = R"p(/    \)p"},
    FigureRow{.row = 18, .indent = 13, .text = R"p(/      \)p"},
    FigureRow{.row = 19, .indent = 12, .text = R"p(/        \)p"},
    FigureRow{.row = 20, .indent = 11, .text = R"p(/          \)p"},
};
// One entry for each screen row from 7 to 20.
static_assert(kFigure.size() == 14);

// Walks a row from left to right: the byte at which a column starts, the end
// of the row for the column just past it. The runs of a row stand in order,
// so a row is walked once however many runs it has.
class ColumnWalk {
 public:
  // The walk only views the row, so the text must outlive it; the string literals of the tables
  // do.
  explicit ColumnWalk(std::string_view row) : row_(row) {}

  // Columns have to be asked for in rising order: one already passed gives the byte where the walk
  // now stands, not its own start. The second column of a wide character gives the byte behind
  // that character. A column beyond the row gives the row's length, which is what a run ending in
  // the last column needs.
  size_t byteOf(int column) {
    while (column_ < column && at_ < row_.size()) {
      // The first byte of a character tells how many bytes it has, so at_ goes from one character
      // to the next and no cut falls inside one. This needs rows of whole UTF-8 characters: a
      // truncated last one would carry at_ past the end.
      size_t length = utf8Length(static_cast<unsigned char>(row_[at_]));
      at_ += length;
      // The width follows from the byte count alone: one byte is one column, anything longer is
      // two. That suits the box characters and symbols of these pictures; a narrow character of
      // several bytes would shift all the runs behind it.
      column_ += length == 1 ? 1 : 2;
    }
    return at_;
  }

 private:
  std::string_view row_;
  // at_ counts bytes from 0 and column_ counts columns from 1. Both name the start of the same
  // character, so they must move together.
  size_t at_ = 0;
  int column_ = 1;
};

}  // namespace

// The key is a character, '1' and not 1. Another key is no error: it gives nullopt, which
// drawPortrait turns into an empty string. The tables are reached only through this switch, so a
// new picture needs a case here besides its rows and runs.
std::optional<PortraitArt> portraitArt(char heroKey) {
  switch (heroKey) {
    case '1': return PortraitArt{.rows = kMonkeyRows, .runs = kMonkeyRuns};
    case '2': return PortraitArt{.rows = kPigRows, .runs = kPigRuns};
    case '3': return PortraitArt{.rows = kSandyRows, .runs = kSandyRuns};
    case '4': return PortraitArt{.rows = kMonkRows, .runs = kMonkRuns};
    default: return std::nullopt;
  }
}

namespace {

// Within a row plainFrom <= begin <= end holds, since the walk does not go back. The plain and
// coloured pieces thus cover the row without gap or overlap, and the flag changes only where a
// colour starts, not which characters are written.
std::string paintPortrait(const PortraitArt& art, bool underlineLastRowBlanks) {
  std::string out;
  // Spares the string from growing again and again while many short pieces are added; it is no
  // limit.
  out.reserve(2048);  // a portrait with its colours
  // Set once and moved on through all the rows, so the runs must be sorted by row. A run for row 2
  // listed after one for row 3 would never be reached by its row, and it would hold up every run
  // behind it: the rest of the picture would come out uncoloured.
  auto run = art.runs.begin();
  for (int row = 1; row <= kPortraitRows; ++row) {
    std::string_view text = art.rows[static_cast<size_t>(row - 1)];
    size_t plainFrom = 0;
    ColumnWalk walk(text);
    for (; run != art.runs.end() && run->row == row; ++run) {
      // A panelFirst of 0 can mean that there is no second start, because columns count from 1.
      int first = underlineLastRowBlanks && run->panelFirst != 0 ? run->panelFirst : run->first;
      // The start has to be looked up before the end, as the walk goes only to the right. last
      // belongs to the run, hence the + 1 below: for columns 22 to 29 in row 4 of kMonkeyRows,
      // byteOf(22) is 21 and byteOf(30) is 33, twelve bytes for four characters.
      size_t begin = walk.byteOf(first);
      size_t end = walk.byteOf(run->last + 1);
      // For a run that touches the one before, begin equals plainFrom and this adds nothing.
      out += text.substr(plainFrom, begin - plainFrom);
      appendColoured(out, run->colour, text.substr(begin, end - begin));
      plainFrom = end;
    }
    // What stands behind the last run, or the whole row if it has none. plainFrom may equal the
    // row's length, which gives an empty piece and does not throw.
    out += text.substr(plainFrom);
    out += '\n';
  }
  return out;
}

}  // namespace

// An unknown key gives an empty string without even the newlines of the rows, so whatever the
// caller writes next moves up.
std::string drawPortrait(char heroKey, bool underlineLastRowBlanks) {
  std::optional<PortraitArt> art = portraitArt(heroKey);
  return art ? paintPortrait(*art, underlineLastRowBlanks) : std::string();
}

// The standing figure is drawn even for a key without a portrait.
std::string showPortrait(char heroKey) {
  // The portrait is written from where the cursor stands, so it has to come before the figure,
  // whose moves would otherwise carry it to the rows below.
  std::string out = drawPortrait(heroKey, true);
  for (const FigureRow& figure : kFigure) {
    // This sequence moves the cursor to an absolute row and column. The widest picture ends in
    // column 48, so column 67 is clear of it as long as the portrait starts at the left edge.
    out += "\x1b[";
    appendNumber(out, figure.row);
    out += ";67H";
    // The indent is written as real blanks and wipes what stood between column 67 and the text;
    // behind the text nothing is wiped.
    out.append(static_cast<size_t>(figure.indent), ' ');
    out += figure.text;
    // The next row is placed anew anyway, so the newline matters only after the last one, where it
    // takes the cursor off row 20.
    out += '\n';
  }
  return out;
}
