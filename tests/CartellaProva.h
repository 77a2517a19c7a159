/*
 * Gives each test its own directory on disk and points the program at it through
 * ImpostaCartellaProgramma. Scrivi and Leggi move raw bytes in binary mode, so a test can compare
 * file contents exactly. Objects that overlap must be destroyed in reverse order, since each puts
 * back the directory it found.
 */
#pragma once
// A fresh directory made the program directory for the lifetime of the object, then removed with
// everything in it; the program directory goes back to what it was.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "nucleo/schema/Ambiente.h"

class CartellaProva {
  public:
    CartellaProva() : precedente(CartellaProgramma()) {
        std::string modello =
            (std::filesystem::temp_directory_path() / "marivo-prova-XXXXXX").string();
        // mkdtemp replaces the six X in place, so modello then holds the real path; the slash
        // added next lets Percorso simply append a name.
        if (mkdtemp(modello.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << modello;
        cartella = modello + '/';
        ImpostaCartellaProgramma(cartella);
    }
    ~CartellaProva() {
        ImpostaCartellaProgramma(precedente);
        std::error_code ec;
        // A test may have removed its own rights on the directory, which would stop the removal
        // below.
        std::filesystem::permissions(cartella, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(cartella, ec);
    }
    CartellaProva(const CartellaProva&) = delete;
    CartellaProva& operator=(const CartellaProva&) = delete;

    const std::string& Cartella() const { return cartella; }
    std::string Percorso(const std::string& nome) const { return cartella + nome; }

    void Scrivi(const std::string& nome, const std::string& contenuto) const {
        std::ofstream(Percorso(nome), std::ios::binary) << contenuto;
    }
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::string Leggi(const std::string& nome) const {
        std::ifstream in(Percorso(nome), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string precedente;
    std::string cartella;
};
