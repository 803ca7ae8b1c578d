#pragma once

#include "common/protokoll.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Column filters of the measurement list: one definition per column ("%d|%d|%s|%d|%s": join
// 1 "oder" / 0 "und", then operator and value of two conditions; empty = no filter), their
// evaluation against a cell, and which measurements the list shows. Windows-1252 texts.
namespace browser {

class CProtokolle;

inline constexpr int kFilterAnzahl = 19;
using FilterListe = std::array<std::string, kFilterAnzahl>;
// The column of the title path.
inline constexpr int kFilterSpalteTitel = 2;

// The operators in the order of the filter dialog's lists: "enthält", "enthält nicht", "größer",
// "größer gleich", "kleiner", "kleiner gleich".
inline constexpr int kFilterOperatoren = 6;
const std::array<const char*, kFilterOperatoren>& FilterOperatorTexte();

// Orders a cell against a filter value: as dates when both are dates (day.month.year or eight
// digits year, month, day), a stored date against fewer digits (a year) by its leading digits, as
// numbers when both are numbers ("," or "." as decimal point), else byte by byte. Negative, 0 or
// positive.
int VergleicheFilterWert(std::string_view zelle, std::string_view wert);

// One condition; an empty value always holds.
bool CheckBedingung(int op, const std::string& wert, const std::string& zelle);
// Whether a cell passes a definition; an empty definition passes.
bool CheckFilter(const std::string& definition, const std::string& zelle);

struct FilterDefinition {
    int oder = 0;
    int op1 = 0;
    std::string wert1;
    int op2 = 0;
    std::string wert2;
};
// An empty definition gives "und", "enthält" twice and empty values.
FilterDefinition ParseFilterDefinition(const std::string& definition);
// Values trimmed and in upper case; empty when both values are empty (the filter is removed).
std::string MakeFilterDefinition(int oder, int op1, std::string_view wert1, int op2, std::string_view wert2);

// The marks of filtered columns for the list: "1|" per column with a filter, "|" otherwise.
std::string MakeFilterSpalten(const FilterListe& filter);
bool IstFilterAktiv(const FilterListe& filter);

// The column caption the filter dialog shows ("LEER", "ART", "Titel", ...; some are empty).
std::string FilterSpaltenTitel(int spalte);

// The distinct non-empty texts of a column over all protocols of the measure, in byte order:
// the title paths for column 2, header item c - 3 for columns 3 and up, nothing for 0 and 1.
std::vector<std::string> FilterVorschlaege(const CProtokolle& protokolle, int spalte);

// The text a filter of column c tests for one measurement, in upper case: the title path (2),
// the measurement's station, layer and position (4, 5, 6), else header item c - 3.
std::string FilterZelle(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                        const common::MESSUNG& messung, int spalte);
// All filters of columns 2 to 18 must pass; the first failing one drops the row.
bool BestehtFilter(const CProtokolle& protokolle, const common::CProtokoll& protokoll, const common::MESSUNG& messung,
                   const FilterListe& filter);

// The rows of the measurement list: (protocol index, measurement index), protocols in list
// order, measurements in their order. An empty test type takes every protocol; a null or wholly
// empty filter list tests nothing.
std::vector<std::pair<int, int>> MessungsZeilen(const CProtokolle& protokolle, const std::string& pruefartID,
                                                const FilterListe* filter);

} // namespace browser
