// Builds the ports file PORTI.TXT from the program's own list (porti-marivo.txt, beside this
// source) and Natural Earth's 1:10m ports, decoded by geojson-porti.mjs:
//
//   genera_porti <porti-ne.txt> <porti-marivo.txt> <risorse folder>
//
// The map files MONDOGW.MAP and MONDOAG.MAP are read from the risorse folder and PORTI.TXT is
// written there. The program's own lines are kept as they are, in their order, and come first;
// the others follow in the order the ports dialog shows them. A port of the layer takes its name
// from the table below (the Italian name in common use, the local spelling with its letters, or a
// qualifier that tells apart places of the same name), otherwise the layer's own name. It is left
// out when one of ours has that name within LimiteStessoPorto (ours wins); when an earlier one of
// the layer has that name within the same distance (one port, two entries: its terminals); when
// it lies farther than LimiteCostaKm from the coastlines of either map file (a river or lake port
// the charts cannot show); and when the table drops it. A name left for two places farther apart
// than that is an error: the table must tell them apart. Positions are written to 0.01°.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CostaVicina.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Formato.h"

namespace {

constexpr double LimiteCostaKm = 30;
constexpr double LimiteStessoPorto = 20;  // km, between two entries of the layer
constexpr double LimiteNostro = 50;       // km, between one of ours and one of the layer
constexpr double LimiteVoceTabella = 5;   // km: how near an entry's position must be
constexpr double RaggioTerra = 6371.0;    // km
// The longest name the ports dialog's lists show whole, in characters.
constexpr std::size_t NomeMassimo = 25;

struct TVoce {
    const char* Nome;  // as in the layer
    // Where the entry applies, for a name the layer gives to several places; NaN for everywhere.
    double Latitudine;
    double Longitudine;
    const char* NuovoNome;  // nullptr: the port is left out
};

constexpr double Ovunque = std::numeric_limits<double>::quiet_NaN();

// Italian names in common use, the local spellings the layer writes without their letters, and
// the places of the same name told apart.
const TVoce Tabella[] = {
    // Italian names.
    {"Lisboa", Ovunque, Ovunque, "Lisbona"},
    {"Cape Town", Ovunque, Ovunque, "Città del Capo"},
    {"Marseille", Ovunque, Ovunque, "Marsiglia"},
    {"Barcelona", Ovunque, Ovunque, "Barcellona"},
    {"Alger", Ovunque, Ovunque, "Algeri"},
    {"Oran", Ovunque, Ovunque, "Orano"},
    {"Tangier", Ovunque, Ovunque, "Tangeri"},
    {"Cadiz", Ovunque, Ovunque, "Cadice"},
    {"Gibraltar", Ovunque, Ovunque, "Gibilterra"},
    {"Palma de Mallorca", Ovunque, Ovunque, "Palma di Maiorca"},
    {"Nice", Ovunque, Ovunque, "Nizza"},
    {"Toulon", Ovunque, Ovunque, "Tolone"},
    {"Antwerpen", Ovunque, Ovunque, "Anversa"},
    {"Brussel (Bruxelles)", Ovunque, Ovunque, "Bruxelles"},
    {"Gent (Ghent)", Ovunque, Ovunque, "Gand"},
    {"Oostende (Ostend)", Ovunque, Ovunque, "Ostenda"},
    {"Hamburg", Ovunque, Ovunque, "Amburgo"},
    {"London", Ovunque, Ovunque, "Londra"},
    {"Dublin", Ovunque, Ovunque, "Dublino"},
    {"Stockholm", Ovunque, Ovunque, "Stoccolma"},
    {"Sankt-Peterburg", Ovunque, Ovunque, "San Pietroburgo"},
    {"Arkhangelsk", Ovunque, Ovunque, "Arcangelo"},
    {"Gdansk", Ovunque, Ovunque, "Danzica"},
    {"Szczecin", Ovunque, Ovunque, "Stettino"},
    {"Rijeka", Ovunque, Ovunque, "Fiume"},
    {"Pula", Ovunque, Ovunque, "Pola"},
    {"Zadar", Ovunque, Ovunque, "Zara"},
    {"Split", Ovunque, Ovunque, "Spalato"},
    {"Sibenik", Ovunque, Ovunque, "Sebenico"},
    {"Rovinj", Ovunque, Ovunque, "Rovigno"},
    {"Durres", Ovunque, Ovunque, "Durazzo"},
    {"Corfu", Ovunque, Ovunque, "Corfù"},
    {"Patras", Ovunque, Ovunque, "Patrasso"},
    {"Piraeus", Ovunque, Ovunque, "Pireo"},
    {"Thessaloniki", Ovunque, Ovunque, "Salonicco"},
    {"Iraklion", Ovunque, Ovunque, "Candia"},
    {"Canea", Ovunque, Ovunque, "La Canea"},
    {"Chios", Ovunque, Ovunque, "Chio"},
    {"Rhodes", Ovunque, Ovunque, "Rodi"},
    {"Izmir", Ovunque, Ovunque, "Smirne"},
    {"Trabzon", Ovunque, Ovunque, "Trebisonda"},
    {"Sinop", Ovunque, Ovunque, "Sinope"},
    {"Sevastopol", Ovunque, Ovunque, "Sebastopoli"},
    {"Rostov-Na-Donu", Ovunque, Ovunque, "Rostov sul Don"},
    {"Port Said", Ovunque, Ovunque, "Porto Said"},
    {"Alexandria", 31.33, 30.17, "Alessandria d'Egitto"},
    {"Tunis", Ovunque, Ovunque, "Tunisi"},
    {"Tripoli", 34.46, 35.82, "Tripoli (Libano)"},
    {"Jeddah", Ovunque, Ovunque, "Gedda"},
    {"Djibouti", Ovunque, Ovunque, "Gibuti"},
    {"Massawa", Ovunque, Ovunque, "Massaua"},
    {"Mogadishu", Ovunque, Ovunque, "Mogadiscio"},
    {"Kismayu", Ovunque, Ovunque, "Chisimaio"},
    {"Muscat", Ovunque, Ovunque, "Mascate"},
    {"Al Kuwayt", Ovunque, Ovunque, "Kuwait"},
    {"Tel Aviv Yafo", Ovunque, Ovunque, "Tel Aviv"},
    {"Monaco", Ovunque, Ovunque, "Monte Carlo"},
    // The names ours gives to the same ports.
    {"Bombay", Ovunque, Ovunque, "Mumbai"},
    {"Ho Chi Minh City", Ovunque, Ovunque, "Ho Chi Minh"},
    {"Tanjung Priok", Ovunque, Ovunque, "Giacarta"},
    {"A Coruna", Ovunque, Ovunque, "La Coruña"},
    {"Cartagena", 10.4, -75.53, "Cartagena de Indias"},
    {"Saint-John's", Ovunque, Ovunque, "Saint John's"},
    {"Saint John's", 17.12, -61.85, "Saint John's (Antigua)"},
    // Local names in current use, and local spellings.
    {"Madras", Ovunque, Ovunque, "Chennai"},
    {"Ujungpandang", Ovunque, Ovunque, "Makassar"},
    {"Pulau Pinang", Ovunque, Ovunque, "Penang"},
    {"Elat", Ovunque, Ovunque, "Eilat"},
    {"Kralendijk, Bonaire", Ovunque, Ovunque, "Kralendijk"},
    {"Saint-John", Ovunque, Ovunque, "Saint John"},
    {"Puerto Belgrano/Bahia Blanca", Ovunque, Ovunque, "Puerto Belgrano"},
    {"Puerto Galvan/Bahia Blanca", Ovunque, Ovunque, "Puerto Galván"},
    {"Ingeniero White/Bahia Blanca", Ovunque, Ovunque, "Ingeniero White"},
    {"Trois-Rivieres (Three Rivers)", Ovunque, Ovunque, "Trois-Rivières"},
    {"Portmahomack Harbor", Ovunque, Ovunque, "Portmahomack"},
    {"Stornoway Harbor", Ovunque, Ovunque, "Stornoway"},
    {"Port Of Memphis", Ovunque, Ovunque, "Memphis"},
    {"Pelabuhan Sandakan", Ovunque, Ovunque, "Sandakan"},
    {"Bahia Blanca", Ovunque, Ovunque, "Bahía Blanca"},
    {"Goteborg", Ovunque, Ovunque, "Göteborg"},
    {"Tromso", Ovunque, Ovunque, "Tromsø"},
    {"Reykjavik", Ovunque, Ovunque, "Reykjavík"},
    {"Leixoes", Ovunque, Ovunque, "Leixões"},
    {"Almeria", Ovunque, Ovunque, "Almería"},
    {"Sete", Ovunque, Ovunque, "Sète"},
    {"Valparaiso", Ovunque, Ovunque, "Valparaíso"},
    {"Belem", Ovunque, Ovunque, "Belém"},
    {"Quebec", Ovunque, Ovunque, "Québec"},
    {"Montreal", Ovunque, Ovunque, "Montréal"},
    {"Noumea", Ovunque, Ovunque, "Nouméa"},
    {"Colon", Ovunque, Ovunque, "Colón"},
    {"Cristobal", Ovunque, Ovunque, "Cristóbal"},
    {"Malmo", Ovunque, Ovunque, "Malmö"},
    {"Norrkoping", Ovunque, Ovunque, "Norrköping"},
    {"Gavle", Ovunque, Ovunque, "Gävle"},
    {"Lulea", Ovunque, Ovunque, "Luleå"},
    {"Umea", Ovunque, Ovunque, "Umeå"},
    {"Pitea", Ovunque, Ovunque, "Piteå"},
    {"Skelleftea", Ovunque, Ovunque, "Skellefteå"},
    {"Harnosand", Ovunque, Ovunque, "Härnösand"},
    {"Ornskoldsvik", Ovunque, Ovunque, "Örnsköldsvik"},
    {"Soderhamn", Ovunque, Ovunque, "Söderhamn"},
    {"Sodertalje", Ovunque, Ovunque, "Södertälje"},
    {"Nynashamn", Ovunque, Ovunque, "Nynäshamn"},
    {"Oxelosund", Ovunque, Ovunque, "Oxelösund"},
    {"Vastervik", Ovunque, Ovunque, "Västervik"},
    {"Hoganas", Ovunque, Ovunque, "Höganäs"},
    {"Ahus", Ovunque, Ovunque, "Åhus"},
    {"Lidkoping", Ovunque, Ovunque, "Lidköping"},
    {"Ronne", Ovunque, Ovunque, "Rønne"},
    {"Alesund", Ovunque, Ovunque, "Ålesund"},
    {"Bodo", Ovunque, Ovunque, "Bodø"},
    {"Floro", Ovunque, Ovunque, "Florø"},
    {"Bronnoysund", Ovunque, Ovunque, "Brønnøysund"},
    {"Batsfjord", Ovunque, Ovunque, "Båtsfjord"},
    {"Vardo", Ovunque, Ovunque, "Vardø"},
    {"Vadso", Ovunque, Ovunque, "Vadsø"},
    {"Rorvik", Ovunque, Ovunque, "Rørvik"},
    {"Sandnessjoen", Ovunque, Ovunque, "Sandnessjøen"},
    {"Mosjoen", Ovunque, Ovunque, "Mosjøen"},
    {"Tonsberg", Ovunque, Ovunque, "Tønsberg"},
    {"Helsingor", Ovunque, Ovunque, "Helsingør"},
    {"Nykobing Falster", Ovunque, Ovunque, "Nykøbing Falster"},
    {"Rudkobing", Ovunque, Ovunque, "Rudkøbing"},
    {"Sonderborg", Ovunque, Ovunque, "Sønderborg"},
    {"Eckernforde", Ovunque, Ovunque, "Eckernförde"},
    {"Travemunde", Ovunque, Ovunque, "Travemünde"},
    {"Djupivogur", Ovunque, Ovunque, "Djúpivogur"},
    {"Faskrudsfjordur", Ovunque, Ovunque, "Fáskrúðsfjörður"},
    {"Seydisfjordur", Ovunque, Ovunque, "Seyðisfjörður"},
    {"Raufarhofn", Ovunque, Ovunque, "Raufarhöfn"},
    {"Parnu", Ovunque, Ovunque, "Pärnu"},
    {"Klaipeda", Ovunque, Ovunque, "Klaipėda"},
    {"Liepaja", Ovunque, Ovunque, "Liepāja"},
    {"Swinoujscie", Ovunque, Ovunque, "Świnoujście"},
    {"Canakkale", Ovunque, Ovunque, "Çanakkale"},
    {"Bandirma", Ovunque, Ovunque, "Bandırma"},
    {"Tekirdag", Ovunque, Ovunque, "Tekirdağ"},
    {"Riviere-du-Loup", Ovunque, Ovunque, "Rivière-du-Loup"},
    {"Sept-Iles", Ovunque, Ovunque, "Sept-Îles"},
    {"Gaspe", Ovunque, Ovunque, "Gaspé"},
    {"Gijon", Ovunque, Ovunque, "Gijón"},
    {"Aviles", Ovunque, Ovunque, "Avilés"},
    {"Setubal", Ovunque, Ovunque, "Setúbal"},
    {"Ilheus", Ovunque, Ovunque, "Ilhéus"},
    {"Maceio", Ovunque, Ovunque, "Maceió"},
    {"Paranagua", Ovunque, Ovunque, "Paranaguá"},
    {"Macapa", Ovunque, Ovunque, "Macapá"},
    {"Vitoria", Ovunque, Ovunque, "Vitória"},
    {"Niteroi", Ovunque, Ovunque, "Niterói"},
    {"Sao Francisco do Sul", Ovunque, Ovunque, "São Francisco do Sul"},
    {"Mocambique", Ovunque, Ovunque, "Moçambique"},
    {"Chanaral", Ovunque, Ovunque, "Chañaral"},
    {"Puerto Penasco", Ovunque, Ovunque, "Puerto Peñasco"},
    {"Mazatlan", Ovunque, Ovunque, "Mazatlán"},
    {"Minatitlan", Ovunque, Ovunque, "Minatitlán"},
    {"Cumana", Ovunque, Ovunque, "Cumaná"},
    {"Tolu", Ovunque, Ovunque, "Tolú"},
    {"San Julian", Ovunque, Ovunque, "San Julián"},
    {"Rio Haina", Ovunque, Ovunque, "Río Haina"},
    {"Mayaguez", Ovunque, Ovunque, "Mayagüez"},
    {"Jeremie", Ovunque, Ovunque, "Jérémie"},
    {"Gonaives", Ovunque, Ovunque, "Gonaïves"},
    {"Pointe-a-Pitre", Ovunque, Ovunque, "Pointe-à-Pitre"},
    {"Luderitz", Ovunque, Ovunque, "Lüderitz"},
    {"Lome", Ovunque, Ovunque, "Lomé"},
    {"Moin", Ovunque, Ovunque, "Moín"},
    {"San Sebastian", Ovunque, Ovunque, "San Sebastián"},
    // Shorter, to fit the dialog's lists.
    {"San Sebastian de la Gomera", Ovunque, Ovunque, "San Sebastián (Gomera)"},
    // Places of the same name.
    {"Alexandria", 38.8, -77.04, "Alexandria (Virginia)"},
    {"Bayonne", 40.66, -74.1, "Bayonne (New Jersey)"},
    {"Brownsville", 47.65, -122.61, "Brownsville (Washington)"},
    {"Guangzhou", 22.64, 113.67, "Guangzhou (Nansha)"},
    {"Guangzhou", 23.09, 113.41, "Guangzhou (Huangpu)"},
    {"Hamilton", 43.25, -79.85, "Hamilton (Ontario)"},
    {"Hamilton", 32.29, -64.78, "Hamilton (Bermuda)"},
    {"Liverpool", 44.04, -64.7, "Liverpool (Nuova Scozia)"},
    {"Manzanillo", 20.34, -77.13, "Manzanillo (Cuba)"},
    {"Manzanillo", 19.07, -104.3, "Manzanillo (Messico)"},
    {"Newport", 51.56, -2.98, "Newport (Galles)"},
    {"Newport", 41.48, -71.32, "Newport (Rhode Island)"},
    {"Plymouth", 16.7, -62.22, "Plymouth (Montserrat)"},
    {"Portland", 45.61, -122.78, "Portland (Oregon)"},
    {"Portland", -38.35, 141.61, "Portland (Australia)"},
    {"Portland", 43.65, -70.24, "Portland (Maine)"},
    {"Portsmouth", 36.82, -76.29, "Portsmouth (Virginia)"},
    {"Portsmouth", 43.09, -70.77, "Portsmouth (N. Hampshire)"},
    {"Rio Grande", -53.79, -67.7, "Río Grande (Argentina)"},
    {"Rio Grande", -32.06, -52.08, "Rio Grande (Brasile)"},
    {"Sydney", 46.14, -60.2, "Sydney (Nuova Scozia)"},
    {"Vancouver", 45.63, -122.7, "Vancouver (Washington)"},
    {"Wilmington", 39.72, -75.52, "Wilmington (Delaware)"},
    // A second entry of the same name whose place the layer does not say.
    {"Sorong", -1.31, 131.02, nullptr},
    {"Surabaya", -7.62, 113.92, nullptr},
};

// Ours that lie up a river beyond the reach of the coastlines: moved down to the docks of the
// same port that the charts can show.
struct TSpostato {
    const char* Nome;
    double Latitudine;
    double Longitudine;
};
const TSpostato Spostati[] = {
    {"Londra", 51.50, 0.06},     // the Royal Docks, not the City (4 km beyond the limit)
    {"Calcutta", 22.47, 88.17},  // Budge Budge, down the Hooghly (10 km beyond)
};

// Ports the layer lacks: the main port of a coastal country or territory it leaves without one,
// and the usual ends of ocean passages under sail. Each must pass the coast check.
struct TAggiunto {
    const char* Nome;
    double Latitudine;
    double Longitudine;
};
const TAggiunto Aggiunti[] = {
    {"Capodistria", 45.55, 13.73},     // Slovenia
    {"Costanza", 44.17, 28.65},        // Romania
    {"Latakia", 35.52, 35.77},         // Syria
    {"Tartus", 34.90, 35.87},          //
    {"Umm Qasr", 30.03, 47.95},        // Iraq
    {"Aqaba", 29.52, 35.00},           // Jordan
    {"Sihanoukville", 10.64, 103.50},  // Cambodia
    {"Banana", -6.01, 12.41},          // Democratic Republic of the Congo
    {"Muara", 5.03, 115.07},           // Brunei
    {"Nampo", 38.73, 125.38},          // North Korea
    {"Chongjin", 41.77, 129.82},       //
    {"Dili", -8.55, 125.57},           // Timor-Leste
    {"Honiara", -9.43, 159.95},        // Solomon Islands
    {"Nuku'alofa", -21.13, -175.20},   // Tonga
    {"Majuro", 7.11, 171.37},          // Marshall Islands
    {"Tarawa", 1.36, 172.93},          // Kiribati
    {"Funafuti", -8.52, 179.20},       // Tuvalu
    {"Koror", 7.33, 134.45},           // Palau
    {"Apra", 13.45, 144.66},           // Guam
    {"Malabo", 3.76, 8.78},            // Equatorial Guinea, on Bioko
    {"São Tomé", 0.35, 6.74},          // São Tomé and Príncipe
    {"Acajutla", 13.57, -89.83},       // El Salvador
    {"Castries", 14.01, -61.00},       // Saint Lucia
    {"Port of Spain", 10.65, -61.52},  // Trinidad and Tobago
    {"Victoria (Seychelles)", -4.62, 55.45},
    {"George Town (Cayman)", 19.29, -81.38},
    {"Road Town", 18.42, -64.62},  // British Virgin Islands
    {"Macao", 22.19, 113.54},
    {"Mamoudzou", -12.78, 45.23},  // Mayotte
    {"Avarua", -21.20, -159.78},   // Cook Islands
    {"Aiwo", -0.53, 166.91},       // Nauru
    {"Zanzibar", -6.16, 39.19},
    {"Tórshavn", 62.01, -6.77},           // Faroe Islands
    {"Nuuk", 64.17, -51.73},              // Greenland
    {"Stanley", -51.69, -57.85},          // Falkland Islands
    {"Jamestown", -15.92, -5.72},         // Saint Helena
    {"Mindelo", 16.89, -24.99},           // Cape Verde, where Atlantic crossings set out
    {"Rodney Bay", 14.08, -60.95},        // Saint Lucia, where they end
    {"Puerto Ayora", -0.75, -90.31},      // Galápagos
    {"Taiohae", -8.91, -140.10},          // Marquesas
    {"Opua", -35.31, 174.12},             // New Zealand, where Pacific crossings end
    {"Puerto Williams", -54.93, -67.61},  // Cape Horn
    {"Benoa", -8.75, 115.22},             // Bali
    {"Le Port", -20.93, 55.29},           // Réunion
};

struct TPortoNuovo {
    std::string Nome;
    double Latitudine;
    double Longitudine;
    std::string Origine;  // the layer's name, for the report
};

double DistanzaKm(double la1, double lo1, double la2, double lo2) {
    const double r = std::numbers::pi / 180;
    const double c = std::sin(la1 * r) * std::sin(la2 * r) +
                     std::cos(la1 * r) * std::cos(la2 * r) * std::cos((lo2 - lo1) * r);
    return RaggioTerra * std::acos(std::clamp(c, -1.0, 1.0));
}

// The table's name for a port of the layer; nullopt when the table drops it.
std::optional<std::string> NomeDaTabella(const std::string& nome, double la, double lo) {
    const TVoce* ovunque = nullptr;
    for (const TVoce& v : Tabella) {
        if (nome != v.Nome) continue;
        if (std::isnan(v.Latitudine)) {
            ovunque = &v;
        } else if (DistanzaKm(la, lo, v.Latitudine, v.Longitudine) < LimiteVoceTabella) {
            if (!v.NuovoNome) return std::nullopt;
            return v.NuovoNome;
        }
    }
    return ovunque ? std::string(ovunque->NuovoNome) : nome;
}

// A coordinate to 0.01°, never "-0.00".
std::string Coordinata(double v) {
    std::string testo = FormattaNumero(v, "0.00");
    if (testo == "-0.00") testo = "0.00";
    return testo;
}

std::string Riga(const TPortoNuovo& p) {
    // A name with a comma, or opening with a quote, is quoted.
    const bool virgolette = p.Nome.find(',') != std::string::npos || p.Nome.starts_with('"');
    const std::string nome = virgolette ? '"' + p.Nome + '"' : p.Nome;
    return nome + ',' + Coordinata(p.Latitudine) + ',' + Coordinata(p.Longitudine);
}

bool LeggiTesto(const std::string& percorso, std::string& testo) {
    if (LeggiFile(percorso, testo, {DimensioneMassimaPorti}) == TEsitoLettura::Letto) return true;
    std::fprintf(stderr, "genera_porti: cannot read %s\n", percorso.c_str());
    return false;
}

// Hands every line of a text to `riga`, without its line end.
template <class F>
void Righe(std::string_view testo, F&& riga) {
    while (!testo.empty()) {
        std::size_t fine = testo.find('\n');
        std::string_view r = testo.substr(0, fine);
        if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
        if (!r.empty()) riga(r);
        if (fine == std::string_view::npos) break;
        testo.remove_prefix(fine + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: genera_porti <porti-ne.txt> <porti-marivo.txt> <risorse>\n");
        return 2;
    }
    const std::string cartella = std::string(argv[3]) + "/";
    std::string testoNe, testoNostri;
    if (!LeggiTesto(argv[1], testoNe) || !LeggiTesto(argv[2], testoNostri)) return 1;

    // The coastlines of both conventions.
    std::vector<TCostaVicina> coste;
    for (const bool anti : {false, true}) {
        std::string testo;
        if (!LeggiTesto(cartella + NomeFileMappa(anti), testo)) return 1;
        TCosteMappa linee;
        if (LeggiDatiMappa(testo, linee) != emLetta || linee.Linee.empty()) {
            std::fprintf(stderr, "genera_porti: %s is not a map file\n",
                         NomeFileMappa(anti).c_str());
            return 1;
        }
        coste.emplace_back(linee, anti);
    }
    // The farther of the two distances, infinity beyond the limit.
    const auto distanzaCosta = [&coste](double la, double lo) {
        double peggiore = 0;
        for (const TCostaVicina& c : coste)
            peggiore = std::max(peggiore, c.DistanzaKm(la, lo, LimiteCostaKm));
        return peggiore;
    };

    // Ours: every line kept as it is.
    std::vector<std::string> righeNostre;
    std::vector<TPortoNuovo> nostri;
    bool errore = false;
    Righe(testoNostri, [&](std::string_view r) {
        const TCampiRiga campi = CampiRiga(r);
        if (!campi.Valida) {
            std::fprintf(stderr, "genera_porti: invalid line of ours: %.*s\n",
                         static_cast<int>(r.size()), r.data());
            errore = true;
            return;
        }
        TPortoNuovo p{campi.Campi[0], CoordinataPorto(campi.Campi[1]),
                      CoordinataPorto(campi.Campi[2]), ""};
        std::string riga(r);
        for (const TSpostato& s : Spostati)
            if (p.Nome == s.Nome) {
                p.Latitudine = s.Latitudine;
                p.Longitudine = s.Longitudine;
                riga = Riga(p);
                std::printf("moved: %s to %s\n", p.Nome.c_str(), riga.c_str());
            }
        if (!std::isfinite(distanzaCosta(p.Latitudine, p.Longitudine))) {
            std::fprintf(stderr, "genera_porti: %s (ours) is farther than %.0f km from the coast\n",
                         p.Nome.c_str(), LimiteCostaKm);
            errore = true;
        }
        righeNostre.push_back(riga);
        nostri.push_back(std::move(p));
    });

    // The additions go the same way as the layer's ports, after them.
    const std::size_t righeNe =
        static_cast<std::size_t>(std::count(testoNe.begin(), testoNe.end(), '\n'));
    if (!testoNe.empty() && testoNe.back() != '\n') testoNe += '\n';
    for (const TAggiunto& a : Aggiunti)
        testoNe +=
            Coordinata(a.Latitudine) + '\t' + Coordinata(a.Longitudine) + '\t' + a.Nome + '\n';
    std::vector<TPortoNuovo> nuovi;
    int lettiNe = 0, tolti = 0, doppi = 0, lontani = 0, dallaTabella = 0;
    Righe(testoNe, [&](std::string_view r) {
        ++lettiNe;
        const std::size_t t1 = r.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : r.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) {
            std::fprintf(stderr, "genera_porti: invalid line: %.*s\n", static_cast<int>(r.size()),
                         r.data());
            errore = true;
            return;
        }
        const double la = CoordinataPorto(r.substr(0, t1));
        const double lo = CoordinataPorto(r.substr(t1 + 1, t2 - t1 - 1));
        const std::string origine(r.substr(t2 + 1));
        if (std::fabs(la) > 90 || std::fabs(lo) > 180 || origine.empty()) {
            std::fprintf(stderr, "genera_porti: invalid port: %s\n", origine.c_str());
            errore = true;
            return;
        }
        const std::optional<std::string> nome = NomeDaTabella(origine, la, lo);
        if (!nome) {
            std::printf("left out by the table: %s %.2f %.2f\n", origine.c_str(), la, lo);
            ++dallaTabella;
            return;
        }
        std::size_t caratteri = 0;
        for (const char c : *nome) caratteri += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (caratteri > NomeMassimo) {
            std::fprintf(stderr, "genera_porti: %s is longer than %zu characters\n", nome->c_str(),
                         NomeMassimo);
            errore = true;
            return;
        }
        // Rounded first, so that the position checked is the one written.
        const TPortoNuovo p{*nome, ArrotondaDecimale(std::fabs(la), 2) * (la < 0 ? -1 : 1),
                            ArrotondaDecimale(std::fabs(lo), 2) * (lo < 0 ? -1 : 1), origine};
        for (const TPortoNuovo& n : nostri) {
            const double d = DistanzaKm(la, lo, n.Latitudine, n.Longitudine);
            if (n.Nome == p.Nome) {
                if (d < LimiteNostro) {
                    ++tolti;
                    return;
                }
                std::fprintf(stderr, "genera_porti: %s (%s) lies %.0f km from ours\n",
                             p.Nome.c_str(), origine.c_str(), d);
                errore = true;
                return;
            }
            if (d < 2)
                std::printf("near ours: %s (%s) is %.1f km from %s\n", p.Nome.c_str(),
                            origine.c_str(), d, n.Nome.c_str());
        }
        for (const TPortoNuovo& n : nuovi) {
            if (n.Nome != p.Nome) continue;
            const double d = DistanzaKm(la, lo, n.Latitudine, n.Longitudine);
            if (d < LimiteStessoPorto) {
                std::printf("one port: %s, %.1f km apart\n", p.Nome.c_str(), d);
                ++doppi;
                return;
            }
            std::fprintf(stderr, "genera_porti: %s names two places %.0f km apart\n",
                         p.Nome.c_str(), d);
            errore = true;
            return;
        }
        if (const double d = distanzaCosta(p.Latitudine, p.Longitudine); !std::isfinite(d)) {
            if (static_cast<std::size_t>(lettiNe) > righeNe) {
                std::fprintf(stderr, "genera_porti: %s (added) is off the coast\n", p.Nome.c_str());
                errore = true;
                return;
            }
            std::printf("off the coast: %s (%.2f %.2f)\n", origine.c_str(), p.Latitudine,
                        p.Longitudine);
            ++lontani;
            return;
        }
        nuovi.push_back(p);
    });
    if (errore) return 1;

    std::sort(nuovi.begin(), nuovi.end(), [](const TPortoNuovo& a, const TPortoNuovo& b) {
        return PrecedePorto(Riga(a), Riga(b));
    });
    std::string testo;
    for (const std::string& r : righeNostre) testo += r + '\n';
    for (const TPortoNuovo& p : nuovi) testo += Riga(p) + '\n';
    const std::string uscita = cartella + NomeFilePorti;
    if (!ScriviFileAtomico(uscita, testo)) {
        std::fprintf(stderr, "genera_porti: cannot write %s\n", uscita.c_str());
        return 1;
    }
    // Read back as the program reads it: every line a port.
    std::string letto;
    const std::size_t attesi = righeNostre.size() + nuovi.size();
    if (LeggiFile(uscita, letto, {DimensioneMassimaPorti}) != TEsitoLettura::Letto ||
        PortiDaTesto(letto, uscita).Numero() != attesi) {
        std::fprintf(stderr, "genera_porti: %s does not read back whole\n", uscita.c_str());
        return 1;
    }
    std::printf(
        "%s: %zu ports, %zu ours and %zu new (of %zu in the layer and %zu added); left "
        "out: %d ours, %d one port twice, %d off the coast, %d by the table\n",
        uscita.c_str(), attesi, righeNostre.size(), nuovi.size(), righeNe, std::size(Aggiunti),
        tolti, doppi, lontani, dallaTabella);
    return 0;
}
