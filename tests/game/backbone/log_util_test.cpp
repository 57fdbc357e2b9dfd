/*
 * Checks that the print functions answer an empty text and that the toString functions build an
 * indented dump of nested containers. The containers are autoreleased, so the fixture drains the
 * pool after a test.
 */
#include <gtest/gtest.h>

#include "backbone/log_util.h"
#include "engine/base/Values.h"

namespace {

class LogUtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::drainMain(); }
};

}  // namespace

TEST_F(LogUtilTest, PrintOperationsAnswerEmptyText) {
    engine::Array* array = engine::Array::create();
    array->addObject(engine::String::create("a"));
    EXPECT_STREQ(LogUtil::printObject(array), "");
    EXPECT_STREQ(LogUtil::printArray(array), "");
    EXPECT_STREQ(LogUtil::printDictionary(engine::Dictionary::create()), "");
    // EXPECT_STREQ fails when just one side is a null pointer, so even a null object must be
    // answered with a real empty C string.
    EXPECT_STREQ(LogUtil::printObject(nullptr), "");
}

TEST_F(LogUtilTest, DumpsNestOneTabPerLevel) {
    engine::Array* inner = engine::Array::create();
    inner->addObject(engine::String::create("b"));
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create("v"), "k");
    record->setObject(inner, "list");
    engine::Array* outer = engine::Array::create();
    outer->addObject(engine::String::create("a"));
    outer->addObject(engine::Integer::create(1));
    outer->addObject(record);

    // Strings appear with their text, the Integer by its type name without the value. Entries have
    // no commas between them. "b" lies inside three containers and so gets three tabs.
    EXPECT_EQ(LogUtil::arrayToString(outer),
              "[\n"
              "\t\"a\"\n"
              "\t<Integer>\n"
              "\t{\n"
              "\t\t\"k\" : \"v\"\n"
              "\t\t\"list\" : [\n"
              "\t\t\t\"b\"\n"
              "\t\t]\n"
              "\t}\n"
              "]");
    EXPECT_EQ(LogUtil::dictionaryToString(nullptr), "<null>");
}
