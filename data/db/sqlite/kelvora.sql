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
    jour_julien_tu real,
    temps_sideral_heures real,
    ville text,
    departement text,
    etat text,
    pays text,
    longitude_degres real,
    longitude_ouest integer,
    latitude_degres real,
    latitude_sud integer,
    domification text,
    date_zero_ayanamsa timestamp
);

-- Positions géocentriques tropicales (équinoxe de la date), en degrés.
CREATE TABLE positions_tropicales (
    id_carte text,
    soleil_longitude real,
    lune_longitude real,
    mercure_longitude real,
    venus_longitude real,
    mars_longitude real,
    jupiter_longitude real,
    saturne_longitude real,
    ascendant_longitude real,
    milieu_du_ciel_longitude real,
    rahu_longitude real,
    ketu_longitude real,
    uranus_longitude real,
    neptune_longitude real,
    pluton_longitude real,
    part_de_fortune_longitude real,
    gulika_longitude real,
    mandi_longitude real,
    arudha_longitude real,
    soleil_latitude real,
    lune_latitude real,
    mercure_latitude real,
    venus_latitude real,
    mars_latitude real,
    jupiter_latitude real,
    saturne_latitude real,
    rahu_latitude real,
    ketu_latitude real,
    uranus_latitude real,
    neptune_latitude real,
    pluton_latitude real
);

-- Positions géocentriques sidérales (équinoxe de la date zéro), en degrés.
CREATE TABLE positions_siderales (
    id_carte text,
    soleil_longitude real,
    lune_longitude real,
    mercure_longitude real,
    venus_longitude real,
    mars_longitude real,
    jupiter_longitude real,
    saturne_longitude real,
    ascendant_longitude real,
    milieu_du_ciel_longitude real,
    rahu_longitude real,
    ketu_longitude real,
    uranus_longitude real,
    neptune_longitude real,
    pluton_longitude real,
    part_de_fortune_longitude real,
    gulika_longitude real,
    mandi_longitude real,
    arudha_longitude real
);

-- Cuspides des douze maisons, tropicales et sidérales, en degrés.
CREATE TABLE maisons (
    id_carte text,
    maison1_tropicale real,
    maison2_tropicale real,
    maison3_tropicale real,
    maison4_tropicale real,
    maison5_tropicale real,
    maison6_tropicale real,
    maison7_tropicale real,
    maison8_tropicale real,
    maison9_tropicale real,
    maison10_tropicale real,
    maison11_tropicale real,
    maison12_tropicale real,
    maison1_siderale real,
    maison2_siderale real,
    maison3_siderale real,
    maison4_siderale real,
    maison5_siderale real,
    maison6_siderale real,
    maison7_siderale real,
    maison8_siderale real,
    maison9_siderale real,
    maison10_siderale real,
    maison11_siderale real,
    maison12_siderale real
);
