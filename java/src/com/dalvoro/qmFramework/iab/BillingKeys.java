package com.dalvoro.qmFramework.iab;

import com.dalvoro.lumora.lib.DesktopConfig;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.GeneralSecurityException;
import java.security.KeyFactory;
import java.security.KeyPair;
import java.security.KeyPairGenerator;
import java.security.PrivateKey;
import java.security.PublicKey;
import java.security.Signature;
import java.security.spec.PKCS8EncodedKeySpec;
import java.security.spec.X509EncodedKeySpec;
import java.util.Base64;

/**
 * The desktop billing service's signing key: an RSA key pair made on first use in the
 * platform folder ("billing-private.pem", readable by the owner only, and
 * "billing-public.pem", the file the game server is given to check signatures). Nothing of it
 * is in the repository. Signs purchase data as the platform's billing service does
 * (SHA1withRSA, base64).
 *
 * <p>Run as a program ({@code java -cp lumora.jar com.dalvoro.qmFramework.iab.BillingKeys DIR})
 * it makes the pair in DIR when missing and prints the public key's path, so the run command
 * can start the server with it before the game runs.
 */
public final class BillingKeys {
    public static final String PRIVATE_FILE = "billing-private.pem";
    public static final String PUBLIC_FILE = "billing-public.pem";

    private final PrivateKey privateKey;
    private final PublicKey publicKey;

    private BillingKeys(PrivateKey privateKey, PublicKey publicKey) {
        this.privateKey = privateKey;
        this.publicKey = publicKey;
    }

    /** The pair of the folder, made when missing. */
    public static synchronized BillingKeys loadOrCreate(File folder) throws IOException, GeneralSecurityException {
        File privateFile = new File(folder, PRIVATE_FILE);
        File publicFile = new File(folder, PUBLIC_FILE);
        KeyFactory rsa = KeyFactory.getInstance("RSA");
        if (privateFile.isFile() && publicFile.isFile()) {
            PrivateKey priv = rsa.generatePrivate(new PKCS8EncodedKeySpec(readPem(privateFile)));
            PublicKey pub = rsa.generatePublic(new X509EncodedKeySpec(readPem(publicFile)));
            return new BillingKeys(priv, pub);
        }
        folder.mkdirs();
        KeyPairGenerator generator = KeyPairGenerator.getInstance("RSA");
        generator.initialize(2048);
        KeyPair pair = generator.generateKeyPair();
        writePem(publicFile, "PUBLIC KEY", pair.getPublic().getEncoded(), false);
        writePem(privateFile, "PRIVATE KEY", pair.getPrivate().getEncoded(), true);
        return new BillingKeys(pair.getPrivate(), pair.getPublic());
    }

    public String sign(String data) throws GeneralSecurityException {
        Signature signer = Signature.getInstance("SHA1withRSA");
        signer.initSign(privateKey);
        signer.update(data.getBytes(StandardCharsets.UTF_8));
        return Base64.getEncoder().encodeToString(signer.sign());
    }

    public boolean verify(String data, String signature) throws GeneralSecurityException {
        Signature verifier = Signature.getInstance("SHA1withRSA");
        verifier.initVerify(publicKey);
        verifier.update(data.getBytes(StandardCharsets.UTF_8));
        return verifier.verify(Base64.getDecoder().decode(signature));
    }

    private static byte[] readPem(File file) throws IOException {
        StringBuilder body = new StringBuilder();
        for (String line : Files.readAllLines(file.toPath(), StandardCharsets.US_ASCII)) {
            if (!line.startsWith("-----")) body.append(line.trim());
        }
        return Base64.getDecoder().decode(body.toString());
    }

    // Written beside the target and renamed, so a stopped run never leaves half a key.
    private static void writePem(File file, String label, byte[] der, boolean secret) throws IOException {
        String text = "-----BEGIN " + label + "-----\n"
                + Base64.getMimeEncoder(64, new byte[] {'\n'}).encodeToString(der)
                + "\n-----END " + label + "-----\n";
        File temporary = new File(file.getParentFile(), file.getName() + ".tmp");
        Files.deleteIfExists(temporary.toPath());
        if (secret) {
            Files.createFile(temporary.toPath(),
                    PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        }
        Files.write(temporary.toPath(), text.getBytes(StandardCharsets.US_ASCII));
        Files.move(temporary.toPath(), file.toPath(), StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
    }

    public static void main(String[] args) throws Exception {
        File folder = args.length > 0 ? new File(args[0]) : DesktopConfig.platformDir();
        loadOrCreate(folder);
        System.out.println(new File(folder, PUBLIC_FILE).getAbsolutePath());
    }
}
