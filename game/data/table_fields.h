#pragma once
// The one description of every record's fields: number, name and member, in ascending field
// number. Writing, sizing, reading and the JSON tools all walk it, so a field added here is
// handled everywhere at once.
//
// A visitor provides Int32, Float, Text, Int32Array, FloatArray and TextArray, each taking
// (field number, field name, member); the member is const when the record is.
#include <concepts>
#include <type_traits>

#include "game/data/table_records.h"

namespace game {

template <class R, class Record>
concept RecordRef = std::same_as<std::remove_const_t<R>, Record>;

template <class R, class V>
requires RecordRef<R, GAME_CONSTANT_DATA>
void VisitFields(R& r, V& v) {
  v.Int32(1, "ID", r.ID);
  v.Text(2, "DESCRIPTION", r.DESCRIPTION);
  v.Int32(3, "INT_VALUE", r.INT_VALUE);
  v.Float(4, "FLOAT_VALUE", r.FLOAT_VALUE);
  v.Text(5, "STRING_VALUE", r.STRING_VALUE);
  v.Int32Array(6, "INT_ARRAY", r.INT_ARRAY);
  v.FloatArray(7, "FLOAT_ARRAY", r.FLOAT_ARRAY);
  v.TextArray(8, "STRING_ARRAY", r.STRING_ARRAY);
}

template <class R, class V>
requires RecordRef<R, ITEMS_DATA>
void VisitFields(R& r, V& v) {
  v.Int32(1, "ID", r.ID);
  v.Text(2, "NAME", r.NAME);
  v.Text(3, "DESCRIPTION", r.DESCRIPTION);
  v.Int32(4, "TYPE", r.TYPE);
  v.Int32(5, "INIT_COUNT", r.INIT_COUNT);
  v.Text(6, "ATLAS", r.ATLAS);
  v.Text(7, "ICON", r.ICON);
  v.Text(8, "COMMENT", r.COMMENT);
}

template <class R, class V>
requires RecordRef<R, ITEMS_TYPE_DATA>
void VisitFields(R& r, V& v) {
  v.Int32(1, "ID", r.ID);
  v.Text(2, "NAME", r.NAME);
  v.Text(3, "DESCRIPTION", r.DESCRIPTION);
  v.Text(4, "ATLAS", r.ATLAS);
  v.Text(5, "ICON", r.ICON);
  v.Text(6, "COMMENT", r.COMMENT);
}

template <class R, class V>
requires RecordRef<R, LEVEL_DATA>
void VisitFields(R& r, V& v) {
  v.Int32(1, "ID", r.ID);
  v.Text(2, "NAME", r.NAME);
  v.Text(3, "DESCRIPTION", r.DESCRIPTION);
  v.Int32(4, "NEXT_ID", r.NEXT_ID);
  v.Int32(5, "CHAPTER_ID", r.CHAPTER_ID);
  v.Int32(6, "INDEX", r.INDEX);
  v.Text(7, "SCENE", r.SCENE);
  v.Text(8, "ATLAS", r.ATLAS);
  v.Text(9, "ICON", r.ICON);
  v.Text(10, "COMMENT", r.COMMENT);
}

}  // namespace game
