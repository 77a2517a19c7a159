#pragma once
// The broken line as the points window lists it, and as the exports of that list (the GPX route,
// the passage plan) give it: one source of labels and texts for all of them.
//
// The list alternates point lines and leg lines: item 2i is point i, item 2i + 1 the leg from
// point i to point i + 1, the last item point B. TListaPunti is the line taken at the moment it
// was published (the points window takes it when it fills its list), so that what is exported is
// what the list shows, also after a later application failed and left other points in the record.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a line of the list is, which the points window shows in its colour: a leg, a numbered
// point, a vertex (V, V', V") or the departure A or the arrival B.
enum TTipoRiga : std::uint8_t { trTratto, trPunto, trVertice, trEstremo };

struct TPuntoLista {
    std::string Etichetta;  // EtichettaPunto: two characters, numbers right-aligned
    double Lat = 0;         // degrees, north positive
    double Lon = 0;         // degrees, east positive
    double Tm = 0;          // Greenwich date-time (day number + hours / 24), when times are known
    double tf = 0;          // local date-time, when times are known
    TTipoRiga Tipo = trPunto;  // trPunto, trVertice or trEstremo, as the label says
};

struct TTrattoLista {
    double Rv = 0;  // true course, degrees
    double ml = 0;  // distance, miles
    double Dt = 0;  // time, hours, when leg times are known
};

struct TListaPunti {
    int Metodo = 0;                    // the method applied, 1..4
    bool OrariDisponibili = false;     // point times known (speed and departure time)
    bool DtDisponibile = false;        // leg times known (speed)
    std::vector<TPuntoLista> Punti;    // A .. B; empty: no broken line
    std::vector<TTrattoLista> Tratti;  // one fewer than the points
};

// The label of point i of the current broken line under method m: "A" for point 0, "B" for
// UltimoPunto, "V" for the vertex of method 1 with the vertex inside, "V'" and V" (V and a
// double quote) for the two vertices of method 2, otherwise the number of the intermediate point
// right-aligned in two characters (" 7", "12"), counted without the lettered vertices.
std::string EtichettaPunto(int i, int metodo);

// The kind of item k of the list: trTratto for a leg line (odd k), the point's kind for a point
// line; trTratto for an index outside the list.
TTipoRiga TipoRiga(const TListaPunti& lista, int k);

// The current broken line (points record and working values) as published under method m: its
// points up to UltimoPunto (never past the last entry of the record), its legs and, as far as
// they are known, its times.
TListaPunti ListaPunti(int metodo);

// A point's date-time as the list writes it: "08:30:00  12-05-2006".
std::string TestoDataOraPunto(double dataOra);

// The columns of a point line (label, latitude, longitude) and of a leg line (course, distance,
// time, the time empty while leg times are unknown), as the lines below join them; the points
// window draws them one by one so that they line up at any font. Empty texts for an index outside
// the list.
std::array<std::string, 3> CampiPunto(const TListaPunti& lista, int i);
std::array<std::string, 3> CampiTratto(const TListaPunti& lista, int i);

// Point line: label, two spaces, latitude, two spaces, longitude; with the times known, "," and
// the local date-time, "," and the Greenwich one. Empty for an index outside the points.
std::string RigaPunto(const TListaPunti& lista, int i);
// Leg line: course, two spaces, distance and, with leg times known, two spaces and the time.
// Empty for an index outside the legs.
std::string RigaTratto(const TListaPunti& lista, int i);
// Every line of the list in its order.
std::vector<std::string> RigheLista(const TListaPunti& lista);

// The three column texts of a point line, cut at its first two commas; a missing part is empty.
std::array<std::string, 3> DividiRiga(std::string_view riga);

// The text without the spaces at either end.
std::string SenzaSpazi(std::string_view testo);
