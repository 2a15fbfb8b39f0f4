-- Schéma de la base SQLite livrée avec Kelvora (db/sqlite/kelvora.db), rempli par
-- l'export en base de données selon kelvoradb.ini : une ligne par carte dans chaque table.

-- La carte : personne, naissance, lieu, domification.
CREATE TABLE cartes (
    id_carte text,
    nom text,
    prenom text,
    alias text,
    sexe text,
    rodden text,
    naissance_tu timestamp,
    naissance_locale timestamp,
    jour_julien_tu double precision,
    temps_sideral_heures double precision,
    ville text,
    departement text,
    etat text,
    pays text,
    longitude_degres double precision,
    longitude_ouest integer,
    latitude_degres double precision,
    latitude_sud integer,
    domification text,
    date_zero_ayanamsa timestamp
);

-- Positions géocentriques tropicales (équinoxe de la date), en degrés.
CREATE TABLE positions_tropicales (
    id_carte text,
    soleil_longitude double precision,
    lune_longitude double precision,
    mercure_longitude double precision,
    venus_longitude double precision,
    mars_longitude double precision,
    jupiter_longitude double precision,
    saturne_longitude double precision,
    ascendant_longitude double precision,
    milieu_du_ciel_longitude double precision,
    rahu_longitude double precision,
    ketu_longitude double precision,
    uranus_longitude double precision,
    neptune_longitude double precision,
    pluton_longitude double precision,
    part_de_fortune_longitude double precision,
    gulika_longitude double precision,
    mandi_longitude double precision,
    arudha_longitude double precision,
    soleil_latitude double precision,
    lune_latitude double precision,
    mercure_latitude double precision,
    venus_latitude double precision,
    mars_latitude double precision,
    jupiter_latitude double precision,
    saturne_latitude double precision,
    rahu_latitude double precision,
    ketu_latitude double precision,
    uranus_latitude double precision,
    neptune_latitude double precision,
    pluton_latitude double precision
);

-- Positions géocentriques sidérales (équinoxe de la date zéro), en degrés.
CREATE TABLE positions_siderales (
    id_carte text,
    soleil_longitude double precision,
    lune_longitude double precision,
    mercure_longitude double precision,
    venus_longitude double precision,
    mars_longitude double precision,
    jupiter_longitude double precision,
    saturne_longitude double precision,
    ascendant_longitude double precision,
    milieu_du_ciel_longitude double precision,
    rahu_longitude double precision,
    ketu_longitude double precision,
    uranus_longitude double precision,
    neptune_longitude double precision,
    pluton_longitude double precision,
    part_de_fortune_longitude double precision,
    gulika_longitude double precision,
    mandi_longitude double precision,
    arudha_longitude double precision
);

-- Cuspides des douze maisons, tropicales et sidérales, en degrés.
CREATE TABLE maisons (
    id_carte text,
    maison1_tropicale double precision,
    maison2_tropicale double precision,
    maison3_tropicale double precision,
    maison4_tropicale double precision,
    maison5_tropicale double precision,
    maison6_tropicale double precision,
    maison7_tropicale double precision,
    maison8_tropicale double precision,
    maison9_tropicale double precision,
    maison10_tropicale double precision,
    maison11_tropicale double precision,
    maison12_tropicale double precision,
    maison1_siderale double precision,
    maison2_siderale double precision,
    maison3_siderale double precision,
    maison4_siderale double precision,
    maison5_siderale double precision,
    maison6_siderale double precision,
    maison7_siderale double precision,
    maison8_siderale double precision,
    maison9_siderale double precision,
    maison10_siderale double precision,
    maison11_siderale double precision,
    maison12_siderale double precision
);
