/*
 * Pins down two ways of turning Japanese names into text that can be typed: romaji for names
 * containing kana, and a kana reading, taken from a dictionary, for names with ideographs. Where
 * one does not apply, the result is empty rather than the input.
 */
#include "KestraneCore/text/Kana.h"

#include "KestraneCore/text/TextServices.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;

TEST(Kana, DetectionAndRomaji) {
    EXPECT_TRUE(Kana::containsKana("カメラ"));
    EXPECT_TRUE(Kana::containsKana("ｶﾒﾗ"));
    EXPECT_TRUE(Kana::containsKana("ー"));
    EXPECT_FALSE(Kana::containsKana("写真"));
    EXPECT_FALSE(Kana::containsKana("Camera"));

    EXPECT_EQ(Kana::romaji("カメラ"), "kamera");
    EXPECT_EQ(Kana::romaji("かめら"), "kamera");
    EXPECT_EQ(Kana::romaji("ｶﾒﾗ"), "kamera");
    // The long mark repeats the vowel before it: ko gives koo and hi gives hii.
    EXPECT_EQ(Kana::romaji("コーヒー"), "koohii");
    EXPECT_EQ(Kana::romaji("ガイド"), "gaido");
    EXPECT_EQ(Kana::romaji("Camera"), std::nullopt);  // Latin without kana
    EXPECT_EQ(Kana::romaji("写真"), std::nullopt);
    EXPECT_EQ(Kana::romaji("ー"), std::nullopt);  // nothing left after keeping letters
}

TEST(Kana, ReadingsOfNamesWithIdeographs) {
    EXPECT_EQ(Kana::reading("写真"), "しゃしん");
    EXPECT_EQ(Kana::reading("日本語 入力"), "にほんご にゅうりょく");
    // The dictionary splits this into two words, and the readings are joined with a space.
    EXPECT_EQ(Kana::reading("計算機"), "けいさん き");
    // Unknown words written in kana read as written; Latin words have no reading.
    EXPECT_EQ(Kana::reading("写真アプリ"), "しゃしん あぷり");
    EXPECT_EQ(Kana::reading("Photo 写真"), "しゃしん");
    EXPECT_EQ(Kana::reading("カメラ"), std::nullopt);
    EXPECT_EQ(Kana::reading("Camera"), std::nullopt);
    EXPECT_EQ(Kana::reading(""), std::nullopt);
}

TEST(Kana, NoDictionaryGivesNoReadings) {
    test::TemporaryDirectory empty;
    // A folder without dictionary files still makes a usable tokenizer, which finds nothing
    // instead of failing.
    const TextServices::JapaneseTokenizer tokenizer(empty.path().string());
    EXPECT_TRUE(tokenizer.latinTranscriptions("写真").empty());
    EXPECT_EQ(Kana::reading("写真", tokenizer), std::nullopt);
}
